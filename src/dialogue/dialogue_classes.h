#pragma once

// Registers the behaviour classes of the dialogue folder.
void register_dialogue_classes();
