/*
 * Turns the raw bytes of a dialogue file into phrases, and a phrase into steps. Bytes are cut at
 * line feeds and "#" alike; a phrase, read as UTF-16, is sorted by its first characters. read_step
 * looks at one position, says what stands there and gives the position to go on from, so a caller
 * loops by feeding next back in. summarise_phrase runs that loop over a spoken phrase, or over the
 * scripts read_choice cuts from a choice.
 */
#include "dialogue/phrase_reader.h"

#include "dialogue/text16.h"

namespace dialogue_format {

// Swapping one byte for one byte keeps every offset the same, which read_phrase_file relies on to
// find separators in the raw bytes.
std::string join_lines(std::string_view file_text) {
    std::string out(file_text);
    for (char& c : out)
        if (c == '\n') c = '#';
    return out;
}

std::vector<std::string> split_phrases(std::string_view joined) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = joined.find('#', start);
        if (cut == std::string_view::npos) {
            out.emplace_back(joined.substr(start));
            return out;
        }
        out.emplace_back(joined.substr(start, cut - start));
        start = cut + 1;
    }
}

PhraseFile read_phrase_file(std::string_view bytes) {
    PhraseFile file;
    file.phrases = split_phrases(join_lines(bytes));
    int line = 1;
    std::size_t pos = 0;
    for (const std::string& phrase : file.phrases) {
        file.lines.push_back(line);
        pos += phrase.size();
        if (pos < bytes.size() && bytes[pos] == '\n') ++line;
        ++pos;
    }
    return file;
}

PhraseKind phrase_kind(std::u16string_view p) {
    // "S)" must be tested first, since a longer choice such as "S) Yes" would also pass the prefix
    // test below.
    if (p.size() >= 2 && p[0] == u'S' && p[1] == u')') return PhraseKind::choice;
    if (p.size() >= 4 && p[1] == u')') return PhraseKind::prefixed;
    return PhraseKind::plain;
}

int speaker_digit(std::u16string_view p) {
    if (phrase_kind(p) != PhraseKind::prefixed) return -1;
    return dialogue_text::digit_value(p[0]);
}

bool is_known_command(char16_t letter) {
    switch (letter) {
        case u'A':
        case u'B':
        case u'C':
        case u'E':
        case u'F':
        case u'L':
        case u'M':
        case u'R':
        case u'T':
            return true;
        default:
            return false;
    }
}

namespace {

char16_t at(std::u16string_view t, std::size_t i) {
    return i < t.size() ? t[i] : char16_t(0);
}

// Fixed-width commands move on by their width without looking for the "]": "[A1]" takes four
// units, "[L]" three. A cut-off command can thus give a next past the end, which read_step reports
// as finished.
Step read_command(std::u16string_view t, std::size_t i) {
    Step s;
    s.kind = Step::Kind::command;
    s.letter = at(t, i + 1);
    s.argument = at(t, i + 2);
    s.known = is_known_command(s.letter);
    switch (s.letter) {
        case u'A':
        case u'E':
        case u'M':
            s.next = i + 4;
            break;
        case u'B':
            if (s.argument == u':') {
                s.named = true;
                // For "[B:door]" at 0, close is 7, the name is the four units from 3, and reading
                // goes on at 8. Without a "]" the name runs to the end.
                std::size_t close = t.find(u']', i + 3);
                if (close == std::u16string_view::npos) close = t.size();
                s.text = std::u16string(t.substr(std::min(i + 3, t.size()), close - std::min(i + 3, close)));
                s.next = close + 1;
            } else {
                s.next = i + 4;
            }
            break;
        case u'C':
        case u'T':
            s.ends_dialogue = true;
            s.next = i + 2;
            break;
        case u'F':
            s.ends_dialogue = true;
            s.next = i + 4;
            break;
        case u'L':
        case u'R':
            s.next = i + 3;
            break;
        default:
            // Not a command: reading goes on after its "]", so the rest of the phrase still shows.
            if (s.letter == 0) {
                s.next = i + 1;
            } else {
                // With "[Zz]ok" reading goes on at "ok"; with no "]" just "[" and the letter are
                // dropped, so "[Zok" also shows "ok".
                const std::size_t close = t.find(u']', i + 1);
                s.next = close == std::u16string_view::npos ? i + 2 : close + 1;
            }
            break;
    }
    return s;
}

}  // namespace

Step read_step(std::u16string_view t, std::size_t i) {
    Step s;
    if (i >= t.size()) {
        s.kind = Step::Kind::finished;
        s.next = i;
        return s;
    }
    const char16_t c = t[i];
    switch (c) {
        case u'/':
        case u'}':
            s.kind = Step::Kind::skipped;
            s.next = i + 1;
            return s;
        case u';':
            s.kind = Step::Kind::end;
            s.ends_dialogue = true;
            s.next = i + 1;
            return s;
        case u'[':
            return read_command(t, i);
        case u'{': {
            s.kind = Step::Kind::jump;
            std::size_t close = t.find(u'}', i + 1);
            // An unclosed jump takes the rest of the phrase as its name and ends the reading.
            if (close == std::u16string_view::npos) close = t.size();
            s.text = std::u16string(t.substr(i + 1, close - (i + 1)));
            s.next = close;
            return s;
        }
        default:
            s.kind = Step::Kind::shown;
            s.comma = c == u',';
            s.text = c;
            s.next = i + 1;
            if (dialogue_text::is_high_surrogate(c) && i + 1 < t.size()) {
                s.text += t[i + 1];
                s.next = i + 2;
            }
            return s;
    }
}

PhraseSummary summarise_phrase(std::u16string_view phrase) {
    PhraseSummary out;
    out.kind = phrase_kind(phrase);
    if (out.kind == PhraseKind::choice) {
        const ChoiceOptions options = read_choice(phrase);
        for (int n = 0; n < options.count; ++n) {
            const std::u16string& script = options.scripts[n];
            for (std::size_t i = 0; i < script.size();) {
                Step s = read_step(script, i);
                if (s.kind == Step::Kind::command || s.kind == Step::Kind::jump) out.actions.push_back(s);
                i = s.kind == Step::Kind::jump ? s.next + 1 : s.next;
            }
        }
        return out;
    }
    std::size_t i = 0;
    if (out.kind == PhraseKind::prefixed) {
        out.speaker = speaker_digit(phrase);
        // Skips character 0, the ")" and the character after it: "1) Hi" is read from "H".
        i = 3;
    }
    while (i < phrase.size()) {
        Step s = read_step(phrase, i);
        if (s.kind == Step::Kind::shown) out.shown += s.text;
        if (s.kind == Step::Kind::command || s.kind == Step::Kind::jump) out.actions.push_back(s);
        // The step is recorded before this test, so a closing command such as "[C]" still appears
        // in actions, while the text after it is left unread.
        if (s.ends_dialogue) {
            out.ends = true;
            break;
        }
        i = s.next;
    }
    return out;
}

// run is true inside "[...]" or "{...}": there a "/" does not split, and the text goes to the
// script but not the label. "S) Yes[A1]/No{end}" gives labels "Yes" and "No" and scripts "Yes[A1]"
// and "No{end}".
ChoiceOptions read_choice(std::u16string_view phrase) {
    ChoiceOptions out;
    out.count = 1;
    int n = 1;
    bool run = false;
    for (std::size_t i = 3; i < phrase.size(); ++i) {
        const char16_t c = phrase[i];
        // Past the third option the text is dropped, but runs and slashes are still followed; keep
        // guards the three-element arrays.
        const bool keep = n <= 3;
        if (run) {
            if (keep) out.scripts[n - 1] += c;
            if (c == u']' || c == u'}') run = false;
        } else if (c == u'/') {
            ++n;
            if (n <= 3) out.count = n;
        } else if (c == u'[' || c == u'{') {
            if (keep) out.scripts[n - 1] += c;
            run = true;
        } else if (keep) {
            out.scripts[n - 1] += c;
            out.labels[n - 1] += c;
        }
    }
    return out;
}

}  // namespace dialogue_format
