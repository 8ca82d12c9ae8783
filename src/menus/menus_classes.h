#pragma once

// Registers the behaviour classes of the menus folder.
void register_menus_classes();
