/*
 * Turns the text of a play script into a flat list of steps, checking each line as it is read.
 * split_words cuts a line into words, and the verb table then decides whether the step exists, how
 * many arguments it takes and what they may be. An include is read on the spot by the same Reader,
 * so its steps land where the include stood. The first error stops the reading at every level, and
 * the caller then gets the error with no steps.
 */
#include "app/play/script_reader.h"

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/play/verbs.h"

namespace mindrooms {

namespace {

namespace fs = std::filesystem;

// Deeper than any shared opening needs; a cycle is caught before this.
constexpr int kMaxIncludeDepth = 16;
// A play-through is a few thousand lines; anything far larger is not a script.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

bool split_words(const std::string& line, std::vector<ScriptWord>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # starts a comment only where a word could start, so a#b stays one word.
        if (i >= line.size() || line[i] == '#') break;
        ScriptWord word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    // The character after a backslash is taken as it is: \" gives a quote and \n
                    // gives the letter n.
                    word.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    // The closing quote ends the word even when no blank follows, so "a"b gives
                    // two words.
                    ++i;
                    break;
                }
                word.text += line[i++];
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        } else if (line[i] == '{') {
            // A set keeps its spaces and quotes: the comparison reads its members.
            bool in_quote = false;
            while (i < line.size()) {
                const char c = line[i];
                word.text += c;
                ++i;
                if (c == '"') in_quote = !in_quote;
                // The first } outside quotes ends the set, so "{a, b}" is one word in spite of its
                // blank.
                if (c == '}' && !in_quote) break;
            }
            // The text holds at least the opening brace, so back() has a character to read. The
            // quote flag catches {"a}, which ends in a brace that is still inside the quotes.
            if (word.text.back() != '}' || in_quote) {
                error = "a set is not closed with }";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.text += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

std::string count_problem(const Verb& verb) {
    std::string range = std::to_string(verb.min_args);
    // A verb with 1 and 2 as its limits reads "takes 1 to 2 arguments"; equal limits give a single
    // number.
    if (verb.max_args != verb.min_args) range += " to " + std::to_string(verb.max_args);
    return "\"" + std::string(verb.name) + "\" takes " + range + " arguments: " + std::string(verb.name) +
           (verb.usage.empty() ? "" : " ") + std::string(verb.usage);
}

// Reads the text of a script; a FIFO or device would block or never end, so only regular files.
std::string read_script_file(const fs::path& file, std::string& text) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(file.c_str(), &info) != 0) return file.string() + ": cannot read the play script";
    if (!S_ISREG(info.st_mode)) return file.string() + ": not a regular file, cannot read it as a play script";
    // The size is tested before anything is loaded into memory. A file of exactly 16 MB still
    // passes.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes)
        return file.string() + ": larger than 16 MB, not a play script";
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot read the play script";
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return {};
}

// One Reader serves a script and all its includes: they share the list of steps, the error and the
// set of open files.
class Reader {
public:
    ParsedScript out;

    void read_text(const std::string& text, const std::string& file_name, int depth) {
        std::istringstream in(text);
        std::string line;
        int number = 0;
        // An include can set the error as well, so it is tested before each new line.
        while (out.error.empty() && std::getline(in, line)) {
            ++number;
            // Editors on some systems start a UTF-8 file with a byte-order mark.
            if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            // Lines ending in CR LF keep the CR after getline; left on, it would become part of
            // the last word.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string where = file_name + ":" + std::to_string(number) + ": ";
            std::vector<ScriptWord> words;
            std::string error;
            if (!split_words(line, words, error)) {
                out.error = where + error;
                return;
            }
            if (words.empty()) continue;
            // A quoted first word is plain text, so it is reported as an unknown step even when it
            // spells a verb.
            const Verb* verb = words[0].quoted ? nullptr : find_verb(words[0].text);
            if (!verb) {
                out.error = where + "unknown step \"" + words[0].text + "\"";
                return;
            }
            ScriptStep step;
            step.file = file_name;
            step.line = number;
            step.text = line.substr(line.find_first_not_of(" \t"));
            step.verb = words[0].text;
            // The verb is left out, so arg(0) is the first word after it.
            step.words.assign(words.begin() + 1, words.end());
            const int count = static_cast<int>(step.words.size());
            // The count is tested before the verb's own check, so a check may read any argument
            // below min_args without testing for it.
            if (count < verb->min_args || count > verb->max_args) {
                out.error = where + count_problem(*verb);
                return;
            }
            if (verb->check) {
                if (std::string problem = verb->check(step); !problem.empty()) {
                    out.error = where + step.text + ": " + problem;
                    return;
                }
            }
            if (step.verb == "include") {
                include(step, file_name, depth);
                // The include itself does not become a step; only what it brought in does.
                continue;
            }
            out.steps.push_back(std::move(step));
        }
    }

    void read_file(const fs::path& file, int depth) {
        std::string text;
        if (std::string problem = read_script_file(file, text); !problem.empty()) {
            out.error = problem;
            return;
        }
        std::error_code ec;
        // Two spellings of one path, such as a/../b and b, must compare equal for the cycle test.
        const fs::path canonical = fs::weakly_canonical(file, ec);
        open_.insert(canonical);
        read_text(text, file.string(), depth);
        // The file leaves the set once it is read, so a script may include it twice in a row but
        // not from within itself.
        open_.erase(canonical);
    }

private:
    void include(const ScriptStep& step, const std::string& from_file, int depth) {
        const std::string where = step.where() + ": " + step.text + ": ";
        // The first script has depth 0, so 16 levels of includes are allowed below it and the next
        // is refused.
        if (depth + 1 > kMaxIncludeDepth) {
            out.error = where + "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files";
            return;
        }
        fs::path target = step.arg(0);
        // Relative names start from the folder of the including file: plays/main including "open"
        // reads plays/open, whatever the working directory is.
        if (target.is_relative()) target = fs::path(from_file).parent_path() / target;
        std::error_code ec;
        if (open_.count(fs::weakly_canonical(target, ec))) {
            out.error = where + "includes itself (through " + target.string() + ")";
            return;
        }
        read_file(target, depth + 1);
        // Each level puts its own place in front, so the message leads from the outermost include
        // to the line at fault.
        if (!out.error.empty()) out.error = where + out.error;
    }

    std::set<fs::path> open_;  // files being read, to catch an include cycle
};

}  // namespace

ParsedScript parse_play_script(const std::string& text, const std::string& file_name) {
    Reader reader;
    reader.read_text(text, file_name, 0);
    // Steps read before the error are dropped, so a broken script cannot be played halfway.
    if (!reader.out.error.empty()) reader.out.steps.clear();
    return std::move(reader.out);
}

ParsedScript load_play_script(const fs::path& file) {
    Reader reader;
    // Unlike parse_play_script, this goes through read_file, so the first script is itself in the
    // set of open files and an include that leads back to it is caught.
    reader.read_file(file, 0);
    if (!reader.out.error.empty()) reader.out.steps.clear();
    return std::move(reader.out);
}

}  // namespace mindrooms
