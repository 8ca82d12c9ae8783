/*
 * Walks a parsed script through the verb table one step at a time and turns the first problem
 * string into a failed result, with the step's place and text in front.
 */
#include "app/play/script_runner.h"

#include "app/play/play_context.h"
#include "app/play/steps.h"
#include "app/play/verbs.h"

namespace mindrooms {

ScriptResult run_play_script(const ParsedScript& script, PlayContext& play) {
    if (!script.error.empty()) return {ScriptResult::Outcome::failed, script.error};
    for (const ScriptStep& step : script.steps) {
        const Verb* verb = find_verb(step.verb);
        play.set_current_step(step.where() + " (" + step.text + ")");
        const std::string problem = verb->run(play, step);
        // Checked before `problem`, so broken content is reported as bad_content even when the
        // step failed too.
        if (!play.content_error().empty()) return {ScriptResult::Outcome::bad_content, play.content_error()};
        if (!problem.empty()) return {ScriptResult::Outcome::failed, step.where() + ": " + step.text + ": " + problem};
    }
    if (std::string problem = finish_script(play); !problem.empty())
        return {ScriptResult::Outcome::failed, script.steps.empty() ? problem : "at the end: " + problem};
    return {};
}

}  // namespace mindrooms
