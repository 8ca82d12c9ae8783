#pragma once
// A play script as read from its file: steps in order, each with the file and line it came from.
#include <string>
#include <vector>

namespace mindrooms {

struct ScriptWord {
    std::string text;
    bool quoted = false;  // written in "...": never an operator, always text
};

struct ScriptStep {
    std::string file;  // the script (or included script) the line is in
    int line = 0;
    std::string text;  // the line as written, for messages
    std::string verb;
    std::vector<ScriptWord> words;  // the arguments

    const std::string& arg(std::size_t i) const { return words[i].text; }
    std::size_t arg_count() const { return words.size(); }
    std::string where() const { return file + ":" + std::to_string(line); }
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "file:line: what" when the script cannot be read
};

}  // namespace mindrooms
