#pragma once

// Registers the behaviour classes of the character folder.
void register_character_classes();
