#pragma once

// Registers the behaviour classes of the fight folder.
void register_fight_classes();
