#pragma once

// Registers the behaviour classes of the localisation folder.
void register_localisation_classes();
