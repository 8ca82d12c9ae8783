#pragma once
// The game's exit codes, one table for every way it ends (the README lists the same).

namespace mindrooms {

enum ExitCode : int {
    exit_ok = 0,
    exit_script_failed = 1,     // a play script's step did not hold
    exit_bad_content = 2,       // the content folder, a play script or settings cannot be read
    exit_cannot_run = 3,        // no display, no window, or an output file could not be written
    exit_bad_command_line = 64, // unknown flag, bad value, missing file named on the command line
};

}  // namespace mindrooms
