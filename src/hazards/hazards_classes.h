#pragma once

// Registers the behaviour classes of the hazards folder.
void register_hazards_classes();
