#pragma once
// Registers the background music's classes with the engine.
void register_music_classes();
