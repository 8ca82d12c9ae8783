#pragma once
// The dialogue file format: cutting a file into phrases, telling a phrase's kind, and reading a phrase
// one step at a time. Pure functions: the typing behaviour, the choice panel and the content check all
// read phrases through these, so they agree on every character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dialogue_format {

// The file's text with every line feed replaced by "#", as the loader hands it on.
std::string join_lines(std::string_view file_text);
// Cuts at every "#"; n separators give n + 1 phrases, empty ones included.
std::vector<std::string> split_phrases(std::string_view joined);

// A file read from raw bytes: its phrases and the 1-based line each phrase starts on (a "#" inside a
// line starts a phrase on the same line).
struct PhraseFile {
    std::vector<std::string> phrases;
    std::vector<int> lines;
};
PhraseFile read_phrase_file(std::string_view bytes);

enum class PhraseKind { choice, prefixed, plain };
PhraseKind phrase_kind(std::u16string_view phrase);
// The speaker digit of a prefixed phrase: 0..9, or −1 when character 0 is no digit (or the phrase has
// no prefix).
int speaker_digit(std::u16string_view phrase);

// One step of reading a spoken text at a position.
struct Step {
    enum class Kind {
        shown,     // `text` is shown (one letter, or a surrogate pair); `comma` when it is ","
        skipped,   // "/" or "}"
        end,       // ";": the dialogue ends
        command,   // "[" letter ...
        jump,      // "{" name "}"
        finished,  // the position lies past the last character
    };
    Kind kind = Kind::finished;
    std::u16string text;     // shown: the letters; jump and named "B": the name
    bool comma = false;
    char16_t letter = 0;     // command letter; 0 when "[" is the last character
    char16_t argument = 0;   // the character at i + 2 (0 past the end)
    bool named = false;      // "[B:" name "]"
    bool known = true;       // the letter is one of the table's
    bool ends_dialogue = false;  // ";", "[C]", "[F" d "]", "[T]"
    std::size_t next = 0;    // where reading goes on
};
// Reads the step at `index`. Never returns a `next` at or before `index`, except for a jump, whose
// `next` is the closing "}" (the following step skips it); reading always reaches the end.
Step read_step(std::u16string_view text, std::size_t index);

// The letters of the command table.
bool is_known_command(char16_t letter);

// A whole phrase as a reader sees it: its kind, speaker, the text that ends up shown, and its commands
// and jumps in order. For the content check and tests; the typing behaviour acts step by step.
struct PhraseSummary {
    PhraseKind kind = PhraseKind::plain;
    int speaker = -1;          // prefixed phrases: the digit, −1 when none
    std::u16string shown;
    std::vector<Step> actions;  // command and jump steps, in reading order
    bool ends = false;          // the dialogue ends inside it
};
PhraseSummary summarise_phrase(std::u16string_view phrase);

// A choice phrase cut into up to three options: label (button text) and script (what runs).
struct ChoiceOptions {
    std::u16string labels[3];
    std::u16string scripts[3];
    int count = 0;  // options written (1..3)
};
ChoiceOptions read_choice(std::u16string_view phrase);

}  // namespace dialogue_format
