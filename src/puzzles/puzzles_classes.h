#pragma once

// Registers the behaviour classes of the puzzles folder.
void register_puzzles_classes();
