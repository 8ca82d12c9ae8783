#pragma once

// Registers the behaviour classes of the items folder.
void register_items_classes();
