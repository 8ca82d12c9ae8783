#pragma once

// Registers the behaviour classes of the rooms folder.
void register_rooms_classes();
