#pragma once

// Registers the behaviour classes of the world folder.
void register_world_classes();
