#pragma once
// Runs a play script against the game, frame by frame, stopping at the first step that does not hold.
#include <string>

#include "app/play/script.h"

namespace mindrooms {

class PlayContext;

struct ScriptResult {
    enum class Outcome { passed, failed, bad_content };
    Outcome outcome = Outcome::passed;
    // Unless passed: "file:line: step: expected ..., saw ..." or the content error.
    std::string message;
    bool ok() const { return outcome == Outcome::passed; }
};

ScriptResult run_play_script(const ParsedScript& script, PlayContext& play);

}  // namespace mindrooms
