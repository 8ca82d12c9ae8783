// Dialogue files: every branch a talker can reach has both language files; the two say the same thing
// in the same shape (phrase count, speaker prefixes, commands and jumps in order); every command is
// known, every jump names a branch folder, no file ends with a line feed or holds an empty phrase, and
// in a dialogue of several every spoken phrase names a participant.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "check/rule_registry.h"
#include "dialogue/Brancher.h"
#include "dialogue/Talker.h"
#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"
#include "engine/core/object.h"

namespace check {

namespace {

namespace fs = std::filesystem;
using dialogue_format::PhraseKind;
using dialogue_format::Step;

// Follows each talker's dialogue from branch to branch and reports faults in its files. The rule
// at the end first walks all objects, collecting talkers and the branches that other objects set
// on them, and only then checks the talkers, since an object met late can add a branch to a talker
// met early. For each talker a worklist starts with its known branches and grows as jumps and
// commands in the phrases name more. Both language files of a branch are read and checked phrase
// by phrase, then compared with each other. Index 0 is Russian and 1 English throughout.
constexpr const char* languages[] = {"ru_RU", "en_US"};

// The pointers do not own: they point into the loaded content, which must stay loaded until the
// talkers have been checked.
struct TalkerAt {
    const engine::Object* object = nullptr;
    std::string day, space, file;  // the scene file that places it
    const Talker* talker = nullptr;
};

// Returns the nearest ancestor that carries one of the tags, or null. The search starts at the
// parent, so an object's own tag does not count.
const engine::Object* ancestor_tagged(const engine::Object& o, std::initializer_list<const char*> tags) {
    for (const engine::Object* p = o.parent(); p; p = p->parent())
        for (const char* tag : tags)
            if (p->tag() == tag) return p;
    return nullptr;
}

// "day/space/talker", the same for a day template's object and its copy in the scene; "" outside a day.
std::string key_of(const engine::Object& o) {
    // Both must be found: a talker in a room outside a day gets the empty key and is left
    // unchecked.
    const engine::Object* day = ancestor_tagged(o, {"Day"});
    const engine::Object* space = ancestor_tagged(o, {"Space", "CogiSpace"});
    if (!day || !space) return {};
    return day->name() + "/" + space->name() + "/" + o.name();
}

// Binary mode keeps the bytes as they are on disk. When the file can't be opened, `ok` is false
// and the text is empty; `ok` is what tells this from a file that is merely empty.
std::string read_file(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The three bytes are the UTF-8 byte order mark. Left in, they would become part of the first
    // phrase and hide its speaker prefix or command.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// A command or jump as the two languages must share it.
std::string action_key(const Step& s) {
    using dialogue_text::to8;
    // The result depends on the form: a jump to X gives "{X}", a named command B with X gives
    // "[B:X]", an unnamed A with argument 2 gives "[A2]". For an unnamed letter outside ABEFM only
    // the letter is kept, so a differing argument there is not reported.
    if (s.kind == Step::Kind::jump) return "{" + to8(s.text) + "}";
    std::string key = "[" + to8(std::u16string(1, s.letter));
    if (s.named) return key + ":" + to8(s.text) + "]";
    if (std::u16string(u"ABEFM").find(s.letter) != std::u16string::npos) key += to8(std::u16string(1, s.argument));
    return key + "]";
}

// One language's file of one branch. `summaries` gets one entry for each phrase of `file`, in the
// same order, so one index serves both. `present` stays false when the file could not be opened.
struct ReadBranch {
    bool present = false;
    std::string location;  // "Dialoge/..." as the game reads it
    dialogue_format::PhraseFile file;
    std::vector<dialogue_format::PhraseSummary> summaries;
};

// One instance serves the whole rule. `extra_branches_` must be filled before check_talker runs,
// because each talker's list is read once, at the start of its check.
class DialogueCheck {
public:
    DialogueCheck(const fs::path& root, Findings& out) : root_(root), out_(out) {}

    void check_talker(const TalkerAt& t) {
        const std::string base = "Dialoge/" + t.day + "/" + t.space + "/" + t.object->name() + "/";
        const int participants = static_cast<int>(t.talker->Talkers.size());
        std::vector<std::string> todo;
        std::set<std::string> seen;
        // Queues a branch once. An empty name stands for "Standart", and "Ignore" is not followed.
        // `seen` keeps the names already queued, so branches that jump to each other do not keep
        // the loop running for ever.
        auto reach = [&](const std::string& branch) {
            const std::string name = branch.empty() ? std::string("Standart") : branch;
            if (name == "Ignore" || !seen.insert(name).second) return;
            todo.push_back(name);
        };
        reach(t.talker->BranchName);
        for (const std::string& b : extra_branches_[key_of(*t.object)]) reach(b);
        while (!todo.empty()) {
            const std::string branch = todo.back();
            todo.pop_back();
            ReadBranch files[2];
            for (int l = 0; l < 2; ++l) {
                ReadBranch& r = files[l];
                r.location = base + branch + "/" + languages[l] + ".txt";
                bool ok = false;
                const std::string text = read_file(root_ / r.location, ok);
                if (!ok) {
                    // With no dialogue file to point into, this finding names the scene file and
                    // the talker instead.
                    out_.push_back({t.file, "object \"" + t.object->path() + "\"",
                                    "no dialogue file " + r.location + " for the branch \"" + branch + "\""});
                    // The other language is still read and checked, and its jumps are still
                    // followed; only the comparison is dropped.
                    continue;
                }
                r.present = true;
                r.file = dialogue_format::read_phrase_file(text);
                // The finding points at the last phrase. If there are no phrases the index is -1,
                // and the place is given without a line.
                if (!text.empty() && text.back() == '\n')
                    finding(r, static_cast<int>(r.file.phrases.size()) - 1, "the file ends with a line feed");
                for (std::size_t i = 0; i < r.file.phrases.size(); ++i) {
                    const std::u16string phrase = dialogue_text::to16(r.file.phrases[i]);
                    // The summary must be stored before the call below, since check_phrase takes
                    // the last one as its own.
                    r.summaries.push_back(dialogue_format::summarise_phrase(phrase));
                    check_phrase(r, static_cast<int>(i), phrase, participants, reach);
                }
            }
            if (files[0].present && files[1].present) compare(files[0], files[1]);
        }
    }

    // Branches set on a talker from elsewhere, by its day/space/name: a Brancher's, an opened box's.
    std::map<std::string, std::vector<std::string>> extra_branches_;

private:
    // "<folder>: Dialoge/...txt:line: message", so that each file's findings stay apart.
    void finding(const ReadBranch& r, int index, const std::string& message) {
        std::string place = r.location;
        // An index outside the file's lines, such as -1, means the file as a whole: the place then
        // has no line number.
        if (index >= 0 && index < static_cast<int>(r.file.lines.size()))
            place += ":" + std::to_string(r.file.lines[static_cast<std::size_t>(index)]);
        out_.push_back({root_.string(), place, message});
    }

    // `reach` is check_talker's lambda, so the branches named in this phrase join the worklist
    // that is being worked through.
    template <class Reach>
    void check_phrase(const ReadBranch& r, int i, const std::u16string& phrase, int participants, Reach& reach) {
        const std::string& text = r.file.phrases[static_cast<std::size_t>(i)];
        if (text.empty()) {
            finding(r, i, "an empty phrase");
            return;
        }
        // The length is counted in UTF-16 units, not bytes, so a single Cyrillic letter counts as
        // one and is reported.
        if (phrase.size() < 2) finding(r, i, "the phrase \"" + text + "\" is shorter than two letters");
        const dialogue_format::PhraseSummary& s = r.summaries.back();
        if (participants > 1 && s.kind == PhraseKind::plain)
            finding(r, i, "a spoken phrase without speaker prefix in a dialogue of " + std::to_string(participants));
        // Speakers count from 0: with three participants 0 to 2 are valid and 3 is reported. With
        // no participants listed only 0 passes. A negative speaker is reported whatever the count.
        if (s.kind == PhraseKind::prefixed && (s.speaker < 0 || (participants > 0 && s.speaker >= participants) ||
                                              (participants == 0 && s.speaker > 0)))
            finding(r, i, "the speaker prefix \"" + text.substr(0, 2) + "\" names no participant");
        for (const Step& a : s.actions) {
            if (a.kind == Step::Kind::command && !a.known)
                finding(r, i, "\"" + dialogue_text::to8(std::u16string(1, u'[') + a.letter) + "\" is no command");
            if (a.kind == Step::Kind::jump) {
                const std::string name = a.text.empty() ? std::string("Standart") : dialogue_text::to8(a.text);
                // Two cuts turn "Dialoge/D/S/T/Old/ru_RU.txt" into "Dialoge/D/S/T/Old" and then
                // "Dialoge/D/S/T/", where the jump's target must be a folder.
                const std::string folder = r.location.substr(0, r.location.rfind('/'));
                const std::string talker_folder = folder.substr(0, folder.rfind('/') + 1);
                if (fs::is_directory(root_ / (talker_folder + name))) {
                    // Only an existing folder is followed. Otherwise the one bad jump would also
                    // bring a missing-file finding for each language.
                    reach(name);
                } else {
                    finding(r, i, "the jump names the branch \"" + name + "\", which has no folder");
                }
            }
            // A branch named by this command is queued without a folder test; if it is absent,
            // check_talker reports its missing files.
            if (a.kind == Step::Kind::command && a.letter == u'B' && a.named) reach(dialogue_text::to8(a.text));
        }
    }

    // Russian is the reference and the findings are placed in the English file.
    void compare(const ReadBranch& ru, const ReadBranch& en) {
        if (ru.summaries.size() != en.summaries.size()) {
            finding(en, -1, std::to_string(en.summaries.size()) + " phrases, but " + ru.location + " has " +
                                std::to_string(ru.summaries.size()));
            // With unequal counts the phrases can't be paired by index, and one missing line would
            // make those after it look wrong.
            return;
        }
        for (std::size_t i = 0; i < en.summaries.size(); ++i) {
            const auto& a = ru.summaries[i];
            const auto& b = en.summaries[i];
            const int at = static_cast<int>(i);
            if (a.kind != b.kind || a.speaker != b.speaker) {
                finding(en, at, "the phrase's kind or speaker differs from " + ru.location + ":" +
                                    std::to_string(ru.file.lines[i]));
                // Once the kind or speaker differs, the phrase's commands are not compared, so it
                // gets one finding at most.
                continue;
            }
            std::vector<std::string> ka, kb;
            for (const Step& s : a.actions) ka.push_back(action_key(s));
            for (const Step& s : b.actions) kb.push_back(action_key(s));
            // The lists are compared in order: the same commands in another sequence count as a
            // difference.
            if (ka != kb) {
                auto join = [](const std::vector<std::string>& v) {
                    std::string out;
                    for (const std::string& s : v) out += s;
                    return out.empty() ? std::string("none") : out;
                };
                finding(en, at, "commands and jumps " + join(kb) + " differ from " + join(ka) + " in " + ru.location +
                                    ":" + std::to_string(ru.file.lines[i]));
            }
        }
    }

    fs::path root_;
    Findings& out_;
};

const bool registered = add_rule("dialogues", [](const CheckInput& in, Findings& out) {
    DialogueCheck check(in.content().folder() / "StreamingAssets", out);
    std::vector<TalkerAt> talkers;
    std::set<std::string> done;
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        const auto* talker = o.get_component<Talker>();
        if (talker) {
            // Templates placed nowhere yet have no day; the copies in the days are checked, once.
            const std::string key = key_of(o);
            // The first object met under a key stands for the talker; later ones with the same
            // day, space and name are skipped. A non-empty key also means both ancestors exist, so
            // the two lookups below can't return null.
            if (!key.empty() && done.insert(key).second) {
                talkers.push_back({&o, ancestor_tagged(o, {"Day"})->name(),
                                   ancestor_tagged(o, {"Space", "CogiSpace"})->name(), file, talker});
            }
        }
        // An empty target is passed over. A target outside a day files its branch under the empty
        // key, which no collected talker has.
        for (const Brancher* b : o.get_components<Brancher>())
            for (const engine::ObjectRef& target : b->RebranchObjs)
                if (const engine::Object* t = target.get()) check.extra_branches_[key_of(*t)].push_back(b->NewBranchName);
        // The branch is filed under the box's own object, so it takes effect where that key
        // belongs to a collected talker.
        for (const auto& c : o.components())
            if (c->class_info().name == "Box") check.extra_branches_[key_of(o)].push_back("BoxOpen");
    });
    for (const TalkerAt& t : talkers) {
        check.check_talker(t);
        // "." in a room file is the day's root, not the talker: the bubble would open over the day.
        for (std::size_t i = 0; i < t.talker->Talkers.size(); ++i) {
            // An empty participant slot is skipped here, though it still counts towards the number
            // of participants in check_talker.
            const engine::Object* p = t.talker->Talkers[i].get();
            if (p && (p->tag() == "Day" || p->tag() == "Space" || p->tag() == "CogiSpace"))
                out.push_back({t.file, "object \"" + t.object->path() + "\": component \"Talker\": field \"Talkers\" item " +
                                           std::to_string(i),
                               "names the " + std::string(p->tag() == "Day" ? "day" : "room") + " \"" + p->path() +
                                   "\", which cannot speak (paths in a day's files start at the day)"});
        }
    }
});

}  // namespace

}  // namespace check
