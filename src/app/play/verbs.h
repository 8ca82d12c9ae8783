#pragma once
// The one table of play-script steps: name, argument counts, a check of the arguments as the script is
// read, the handler that runs the step, and a help line. The reader, its messages and the list of steps
// in the README are all made from it.
#include <string>
#include <string_view>
#include <vector>

#include "app/play/script.h"

namespace mindrooms {

class PlayContext;

// Both return what is wrong, or "" when the step holds.
using StepCheck = std::string (*)(const ScriptStep& step);
using StepHandler = std::string (*)(PlayContext& play, const ScriptStep& step);

struct Verb {
    std::string_view name;
    int min_args;
    int max_args;
    std::string_view usage;  // the arguments, e.g. "OBJECT X Y [TOLERANCE]"
    std::string_view help;
    StepCheck check;  // may be null
    StepHandler run;
};

const std::vector<Verb>& verbs();
const Verb* find_verb(std::string_view name);

// The list of steps as the README shows it, one indented line per step.
std::string verbs_help();

}  // namespace mindrooms
