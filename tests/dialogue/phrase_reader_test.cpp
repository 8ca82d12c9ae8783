// The dialogue file format: files cut into phrases, phrase kinds, what a phrase shows and which
// commands and jumps it runs, choice options, and a reader that ends on any input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"

namespace {

using namespace dialogue_format;
using dialogue_text::to16;
using dialogue_text::to8;

TEST(PhraseFile, CutsAtLineFeedsAndHashesKeepingEmptyPhrasesAndLines) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> phrases;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"three lines", "0) A\n1) B\n0) C", {"0) A", "1) B", "0) C"}, {1, 2, 3}},
        {"final line feed", "0) A\n1) B\n0) C\n", {"0) A", "1) B", "0) C", ""}, {1, 2, 3, 4}},
        {"hash inside a line", "Left#Right\nNext", {"Left", "Right", "Next"}, {1, 1, 2}},
        {"empty file", "", {""}, {1}},
        {"carriage return stays", "Hi\r\nYo", {"Hi\r", "Yo"}, {1, 2}},
        {"empty line", "A\n\nB", {"A", "", "B"}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhraseFile file = read_phrase_file(c.file);
        EXPECT_EQ(file.phrases, c.phrases);
        EXPECT_EQ(file.lines, c.lines);
        // Checks the second route to the same phrases, joining the text first and splitting it
        // afterwards; that route yields no line numbers to compare.
        EXPECT_EQ(split_phrases(join_lines(c.file)), c.phrases) << "the joined text cuts the same";
    }
}

// A command or jump as the tests write it: "B:Night", "A2", "{Yard}", "a?" for an unknown letter.
std::string action_text(const Step& s) {
    // A jump is told apart by its kind, before the letter is looked at, because its name is
    // carried in the text.
    if (s.kind == Step::Kind::jump) return "{" + to8(s.text) + "}";
    // A step without a letter, as from a lone "[", prints as "_", so the table can expect "_?".
    std::string out = to8(std::u16string(1, s.letter ? s.letter : u'_'));
    // Unknown letters leave before any argument is printed, which is why "[a1]" is expected as
    // "a?" and not "a1".
    if (!s.known) return out + "?";
    if (s.named) return out + ":" + to8(s.text);
    // C, L, R and T take no argument.
    if (std::u16string(u"ABEFM").find(s.letter) != std::u16string::npos && s.argument)
        out += to8(std::u16string(1, s.argument));
    return out;
}

TEST(PhraseSummary, KindSpeakerShownTextAndActions) {
    struct Case {
        std::string phrase;
        PhraseKind kind;
        // -1 means that nobody is named, either for want of a prefix or because the prefix holds
        // no digit.
        int speaker;
        // What a player would read, with prefix and commands removed; a choice shows nothing here
        // because its options are read by read_choice.
        std::string shown;
        // Written in the order in which the phrase reaches them.
        std::vector<std::string> actions;
        // True when ";", a day end or a fight stops the dialogue; whatever follows in the phrase
        // is neither shown nor run.
        bool ends;
    };
    const Case cases[] = {
        {"5)x", PhraseKind::plain, -1, "5)x", {}, false},         // too short for a prefix: shown whole
        {"5) x", PhraseKind::prefixed, 5, "x", {}, false},        // the prefix is never shown
        {"x) hi", PhraseKind::prefixed, -1, "hi", {}, false},     // a prefix of no digit names nobody
        {"S) Yes {Yes}/No", PhraseKind::choice, -1, "", {"{Yes}"}, false},
        {"S)", PhraseKind::choice, -1, "", {}, false},            // "S)" always makes a choice
        {"Hi, you", PhraseKind::plain, -1, "Hi, you", {}, false},
        {"0) Yes[A2]", PhraseKind::prefixed, 0, "Yes", {"A2"}, false},
        {"[B:Evening]rest", PhraseKind::plain, -1, "rest", {"B:Evening"}, false},
        {"[B2]ok", PhraseKind::plain, -1, "ok", {"B2"}, false},
        {"[a1]x", PhraseKind::plain, -1, "x", {"a?"}, false},     // the letter is case-sensitive
        {"stop; here", PhraseKind::plain, -1, "stop", {}, true},
        {"Go {Yard}", PhraseKind::plain, -1, "Go ", {"{Yard}"}, false},
        {"Back {}", PhraseKind::plain, -1, "Back ", {"{}"}, false},
        {"a/b}c]d", PhraseKind::plain, -1, "abc]d", {}, false},   // "/" and "}" never show; "]" does
        {"Bye[F1]after", PhraseKind::plain, -1, "Bye", {"F1"}, true},
        {"Fight[T]x", PhraseKind::plain, -1, "Fight", {"T"}, true},
        {"Look[L]ed[R]!", PhraseKind::plain, -1, "Looked!", {"L", "R"}, false},
        {"[M1][E2]Open", PhraseKind::plain, -1, "Open", {"M1", "E2"}, false},
        {"{one}{two}x", PhraseKind::plain, -1, "x", {"{one}", "{two}"}, false},
        {"open {jump", PhraseKind::plain, -1, "open ", {"{jump}"}, false},  // unclosed: the rest is the name
        {"[", PhraseKind::plain, -1, "", {"_?"}, false},
        {"[B:never", PhraseKind::plain, -1, "", {"B:never"}, false},
        {"1) Жук, привет!", PhraseKind::prefixed, 1, "Жук, привет!", {}, false},
        {"[BЖ]да", PhraseKind::plain, -1, "да", {"BЖ"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        // The reader works on 16-bit text, so the UTF-8 literals are converted on the way in and
        // the results converted back for comparing.
        const PhraseSummary s = summarise_phrase(to16(c.phrase));
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.speaker, c.speaker);
        EXPECT_EQ(to8(s.shown), c.shown);
        std::vector<std::string> actions;
        for (const Step& a : s.actions) actions.push_back(action_text(a));
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(s.ends, c.ends);
    }
}

TEST(PhraseSteps, CommandsGoOnWhereTheTableSays) {
    struct Case {
        std::string text;
        // Index at which reading resumes, counted from the start of the text. "[B:Night]x" gives
        // 9, the "x" behind the bracket, while "[C]", "[T]" and "{ab}" stop on their closing
        // bracket. An unknown letter such as "q" is still passed over whole, up to index 4.
        std::size_t next;
    };
    const Case cases[] = {
        {"[A1]", 4}, {"[B2]", 4}, {"[B:Night]x", 9}, {"[C]", 2}, {"[E2]", 4}, {"[F3]", 4},
        {"[L]", 3},  {"[M1]", 4}, {"[R]", 3},        {"[T]", 2}, {"[q1]z", 4}, {"{ab}", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_step(to16(c.text), 0).next, c.next);
    }
}

TEST(ChoiceOptions, LabelsLeaveOutCommandsAndScriptsKeepThem) {
    struct Case {
        std::string phrase;
        // Counts options by their place, so "S) one/{}" has two although the second label is
        // empty.
        int count;
        // Three entries in each row, with empty ones for unused options. A label is what the
        // button reads and keeps the space before a removed command, as in "Yes "; a script keeps
        // the command so that it can run once the option is picked.
        std::vector<std::string> labels, scripts;
    };
    const Case cases[] = {
        {"S) Yes {Yes}/No", 2, {"Yes ", "No", ""}, {"Yes {Yes}", "No", ""}},
        {"S) Left [B:Left]/Right [B:Right]/Wait", 3, {"Left ", "Right ", "Wait"},
         {"Left [B:Left]", "Right [B:Right]", "Wait"}},
        {"S) a/b/c/d", 3, {"a", "b", "c"}, {"a", "b", "c"}},     // a fourth option is dropped
        {"S) Only", 1, {"Only", "", ""}, {"Only", "", ""}},
        {"S) x[A1}y/z", 2, {"xy", "z", ""}, {"x[A1}y", "z", ""}},  // either bracket closes a run
        {"S) Да {Да}/Нет [M2]", 2, {"Да ", "Нет ", ""}, {"Да {Да}", "Нет [M2]", ""}},
        {"S) one/{}", 2, {"one", "", ""}, {"one", "{}", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        const ChoiceOptions o = read_choice(to16(c.phrase));
        EXPECT_EQ(o.count, c.count);
        // Runs over all three slots whatever the count, so leftovers in an unused slot would be
        // caught.
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(to8(o.labels[n]), c.labels[static_cast<std::size_t>(n)]) << "option " << n + 1;
            EXPECT_EQ(to8(o.scripts[n]), c.scripts[static_cast<std::size_t>(n)]) << "option " << n + 1;
        }
    }
}

TEST(Utf8, BrokenBytesBecomeReplacementLettersAndGoodTextRoundTrips) {
    EXPECT_EQ(to8(to16("Привет, world")), "Привет, world");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(to16("a\xff" "b"), std::u16string(u"a\uFFFDb"));
    EXPECT_EQ(to16("\xd0"), std::u16string(u"\uFFFD")) << "a sequence cut short";
    // Each of the two bytes is replaced separately, so the pair can't slip through as a "/" that
    // would cut a choice.
    EXPECT_EQ(to16("\xc0\xaf"), std::u16string(u"\uFFFD\uFFFD")) << "an overlong slash is no slash";
    // This letter needs two 16-bit units, and the way back must join them into the same four
    // bytes.
    EXPECT_EQ(to8(to16("\xf0\x9f\x99\x82")), "\xf0\x9f\x99\x82") << "a letter beyond 16 bits stays whole";
}

// Any bytes are a dialogue file: reading them ends, and every step moves on.
TEST(PhraseReader, EndsOnAnyBytes) {
    // A fixed seed makes a failing input come back on the next run.
    std::mt19937 random(12345);
    // Mostly characters that mean something to the reader, so that short random strings hit
    // brackets, prefixes and cuts often. \xd0 and \x96 form a Cyrillic letter only when drawn side
    // by side; otherwise they are broken UTF-8, as \xff is anywhere.
    const std::string alphabet = "[]{}/;,#\nS)0123456789ABCEFLMRTab: \xd0\x96\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        // From 0 to 39 bytes, so the empty file is tried as well.
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
        const PhraseFile file = read_phrase_file(bytes);
        ASSERT_EQ(file.phrases.size(), file.lines.size());
        for (const std::string& phrase : file.phrases) {
            const std::u16string text = to16(phrase);
            std::size_t i = 0;
            int steps = 0;
            while (i < text.size()) {
                const Step s = read_step(text, i);
                // Only a jump may leave the index where it was; another step that did so would
                // loop forever.
                ASSERT_TRUE(s.next > i || (s.kind == Step::Kind::jump && s.next >= i)) << bytes;
                // A jump that stayed put is moved on by one here, as otherwise the loop would read
                // it again.
                i = s.kind == Step::Kind::jump && s.next == i ? i + 1 : s.next;
                // Conversion never gives more units than bytes, so a text has at most 39 and each
                // pass takes at least one; 200 is a generous limit that turns an endless loop into
                // a failure.
                ASSERT_LT(++steps, 200) << bytes;
            }
            // The results are dropped on purpose: it is enough that these two calls return on the
            // same bytes.
            summarise_phrase(text);
            read_choice(text);
        }
    }
}

}  // namespace
