#pragma once

namespace mindrooms {
// Parses the command line and plays (window) or runs a script (headless); returns the exit code.
int run_cli(int argc, char** argv);
}  // namespace mindrooms
