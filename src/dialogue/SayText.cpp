/*
 * Types a phrase into the bubble step by step and carries out the commands written in it. Init
 * loads the phrase at Talker::SayIndex, on_frame reads one step at a time through CheckSumbol, and
 * EndOutput moves the index on and opens a choice if one follows. FillText runs the rest at once
 * after a tap, and SilentRun reads a choice's script without showing it. Script, cursor and the
 * stop flag are static, so only one text can be read at a time. A command that ends the dialogue
 * sets the stop flag, which the reading loops test.
 */
#include "dialogue/SayText.h"

#include "dialogue/Brancher.h"
#include "dialogue/SayPanel.h"
#include "dialogue/Selection.h"
#include "dialogue/Talker.h"
#include "dialogue/dialogue_links.h"
#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "rooms/CustomCogitation.h"
#include "rooms/Kamera.h"
#include "world/Character.h"
#include "world/Looker.h"

engine::Ref<SayText> SayText::activeSayText;
int SayText::indexSumdol = 0;
std::u16string SayText::ActiveFillSayText;
bool SayText::Appearance = false;
bool SayText::inFilling = false;
bool SayText::stopped_ = false;

namespace {

using dialogue_format::Step;

const std::vector<std::string>* phrases() {
    return Talker::ActiveSayTextList ? &*Talker::ActiveSayTextList : nullptr;
}

// An index past the end goes back to the first phrase: 4 in a list of 4 becomes 0. An empty list
// also gives 0, and current_phrase then returns an empty text.
void clamp_say_index() {
    const auto* list = phrases();
    if (list && Talker::SayIndex >= static_cast<int>(list->size())) Talker::SayIndex = 0;
}

std::u16string current_phrase() {
    const auto* list = phrases();
    if (!list || Talker::SayIndex < 0 || Talker::SayIndex >= static_cast<int>(list->size())) return {};
    return dialogue_text::to16((*list)[static_cast<std::size_t>(Talker::SayIndex)]);
}

// The object's own Animator comes first, then that of its first child, which is where the
// character keeps its one.
engine::Animator* state_machine_of(engine::Object* o) {
    if (!o) return nullptr;
    if (auto* a = o->get_component<engine::Animator>()) return a;
    engine::Object* first = o->child(0);
    return first ? first->get_component<engine::Animator>() : nullptr;
}

engine::Object* talker_object() {
    Talker* t = Talker::activeTalker.get();
    return t ? &t->object() : nullptr;
}

// A command whose behaviour the talker lacks is passed over: the text goes on after it. The place is
// taken before a command ends the dialogue, which forgets the phrase.
void missing(const std::string& what, const std::string& place = Talker::PhrasePlace()) {
    engine::Object* o = talker_object();
    engine::log::warning("Dialogue: " + what + " is missing on " + (o ? o->path() : std::string("no talker")) +
                         "; the command is passed over (" + place + ")");
}

engine::Object* camera_object() {
    for (Kamera* k : engine::scene().find_all_components<Kamera>()) return &k->object();
    return nullptr;
}

}  // namespace

// SayPanel::StartPhrase may have called Init already; a second call would rewind a phrase that is
// being typed.
void SayText::on_start() {
    if (!initialised_) Init();
}

void SayText::Init() {
    initialised_ = true;
    inFilling = false;
    stopped_ = false;
    sayText = object().get_component<engine::TextLabel>();
    activeSayText = this;
    // The talker's speed replaces the one set in the content whenever a talker is active.
    if (Talker* t = Talker::activeTalker.get()) Speed = t->StartSpeed;
    indexSumdol = 0;
    Appearance = true;
    SoundSumbol = true;
    clamp_say_index();
    // The phrase is taken from the list again, after the index was put in range, and replaces
    // whatever the caller stored.
    ActiveFillSayText = current_phrase();
    engine::TextLabel* label = sayText.get();
    if (label) {
        // After the first phrase, a text without a space, full stop, "!" or "?" is added to what
        // the label shows: at index 2 "Yes" is appended, while "Yes!" clears the label first. The
        // bubble is therefore measured with the kept text included.
        const bool fresh = Talker::SayIndex == 0 || ActiveFillSayText.find_first_of(u" .!?") != std::u16string::npos;
        if (fresh) label->text.clear();
        // The bubble is sized for the whole phrase before the first letter, so it never jumps while typing.
        const std::string shown = dialogue_text::to8(dialogue_format::summarise_phrase(ActiveFillSayText).shown);
        if (SayPanel* panel = SayPanel::activeSayPanel.get()) panel->FitText(label->text + shown);
    }
    SetSpeakerSay(true);
}

void SayText::SetSpeakerSay(bool say) const {
    if (engine::Animator* a = state_machine_of(Talker::ActiveTalkObj.get())) a->set_bool("Say", say);
}

// Acts only at the very start of a phrase, so calling it on every frame does no harm to a phrase
// under way. A digit that names no participant leaves the speaker as it was, but the prefix is
// still passed over and typing begins at index 3.
void SayText::SkipPrefix() {
    if (indexSumdol != 0 || !phrases()) return;
    clamp_say_index();
    const std::u16string phrase = current_phrase();
    if (dialogue_format::phrase_kind(phrase) != dialogue_format::PhraseKind::prefixed) return;
    const int digit = dialogue_format::speaker_digit(phrase);
    Talker* t = Talker::activeTalker.get();
    if (digit >= 0 && t && digit < static_cast<int>(t->Talkers.size())) Talker::indexTalker = digit;
    indexSumdol = 3;
}

void SayText::on_frame() {
    SkipPrefix();
    time += engine::time::delta();
    // At most one step is taken per frame, however long the frame was, because CheckSumbol sets
    // the time back to 0.
    if (time > Speed) {
        CheckSumbol(true, true);
        // Ends the phrase in the same frame as its last step. CheckSumbol may have ended it
        // already, which disables the component, or a command may have stopped it; without these
        // tests SayIndex would be raised again.
        if (enabled() && !stopped_ && indexSumdol >= static_cast<int>(ActiveFillSayText.size())) EndOutput();
    }
}

// Takes one step at the cursor. TimeChange is true only for timed typing and brings the pauses and
// letter sounds; print decides whether text reaches the label. FillText passes false and true,
// SilentRun false for both, so commands run in all three cases.
void SayText::CheckSumbol(bool TimeChange, bool print) {
    if (TimeChange) {
        time = 0;
        if (SayPouse) {
            SetSpeakerSay(true);
            SayPouse = false;
        }
    }
    if (indexSumdol >= static_cast<int>(ActiveFillSayText.size())) {
        EndOutput();
        return;
    }
    const Step step = dialogue_format::read_step(ActiveFillSayText, static_cast<std::size_t>(indexSumdol));
    switch (step.kind) {
        case Step::Kind::shown:
            if (step.comma && TimeChange) {
                // A comma makes a pause: at a Speed of 0.05 the time starts from −0.5 and must
                // pass 0.05, so the next step comes after about 0.55 seconds. The speaker stops
                // talking until that step.
                time = -10 * Speed;
                SetSpeakerSay(false);
                SayPouse = true;
            }
            if (print && sayText) sayText->text += dialogue_text::to8(step.text);
            indexSumdol = static_cast<int>(step.next);
            if (TimeChange) {
                if (SoundSumbol && SoundSumbolObj) engine::instantiate(SoundSumbolObj, object().position(), 0);
                // The sound plays on every second step shown: Init sets the flag, so the first,
                // third and fifth sound.
                SoundSumbol = !SoundSumbol;
            }
            return;
        case Step::Kind::skipped:
            indexSumdol = static_cast<int>(step.next);
            return;
        case Step::Kind::end:
            Talker::SayEnd();
            return;
        case Step::Kind::command:
            // DoEvent moves the cursor itself, so step.next is not applied here.
            DoEvent(step.letter);
            return;
        case Step::Kind::jump:
            indexSumdol = static_cast<int>(step.next);
            Jump(step.text);
            return;
        case Step::Kind::finished:
            EndOutput();
            return;
    }
}

// Only marks the jump; the next SayContinue loads the branch. An empty name means "Standart". When
// the branch opens with a choice, it is offered right away and JumpChoiceOffered makes reading
// start behind it.
void SayText::Jump(const std::u16string& name) {
    Talker::JumpToBranch = true;
    Talker::JumpChoiceOffered = false;
    const std::string target = name.empty() ? std::string("Standart") : dialogue_text::to8(name);
    const std::vector<std::string> looked = Talker::GetNextPhrase(target);
    if (looked.empty()) return;
    if (dialogue_format::phrase_kind(dialogue_text::to16(looked[0])) != dialogue_format::PhraseKind::choice) return;
    // The first lookup only tells whether the branch opens with a choice; the one offered comes
    // from this second lookup, which is checked for empty by itself.
    const std::vector<std::string> again = Talker::GetNextPhrase(target);
    if (again.empty()) return;
    Talker::JumpChoiceOffered = true;
    OfferChoice(dialogue_text::to16(again[0]));
}

void SayText::FillText() {
    inFilling = true;
    // A tap can come before the first frame has passed over the prefix; without this call its
    // characters would be printed.
    SkipPrefix();
    // EndOutput clears inFilling and StopProcessing sets stopped_, so the loop ends both at the
    // end of the phrase and at a command that closes the dialogue.
    while (inFilling && !stopped_) {
        if (indexSumdol >= static_cast<int>(ActiveFillSayText.size())) {
            EndOutput();
            return;
        }
        CheckSumbol(false, true);
    }
}

// Disabling the component keeps on_frame from ending the phrase again. SayIndex is raised before
// CheckSelection: after phrase 2 it is 3, and if phrase 3 is a choice, it opens without another
// tap.
void SayText::EndOutput() {
    inFilling = false;
    set_enabled(false);
    engine::Object* speaker = Talker::ActiveTalkObj.get();
    // The player's animator is reached through Character::anim; other speakers are expected to
    // carry theirs on the object itself.
    if (speaker && speaker->tag() == "Player") {
        if (engine::Animator* a = Character::anim.get()) a->set_bool("Say", false);
    } else if (speaker) {
        if (auto* a = speaker->get_component<engine::Animator>()) a->set_bool("Say", false);
    }
    Appearance = false;
    Talker::SayIndex += 1;
    CheckSelection();
}

void SayText::CheckSelection() {
    const auto* list = phrases();
    // Past the last phrase there is nothing to offer; the next tap then ends the dialogue in
    // SayContinue.
    if (!list || Talker::SayIndex < 0 || Talker::SayIndex >= static_cast<int>(list->size())) return;
    const std::u16string next = current_phrase();
    if (dialogue_format::phrase_kind(next) == dialogue_format::PhraseKind::choice) CreateSelection();
}

void SayText::CreateSelection() {
    OfferChoice(current_phrase());
}

// A dialogue may open with a choice before a SayText has become active; the label of the current
// panel then supplies the template.
void SayText::OfferChoice(const std::u16string& phrase) {
    SayText* self = activeSayText.get();
    if (!self) {
        engine::Object* text = SayPanel::SayTextObj.get();
        self = text ? text->get_component<SayText>() : nullptr;
    }
    if (!self || !self->SelectionPanelObj) {
        engine::log::warning("Dialogue: no choice panel template to offer a choice; the dialogue ends (" +
                             Talker::PhrasePlace() + ")");
        Talker::SayEnd();
        return;
    }
    // The text is stored before the panel is created, so it is there when the panel's first code
    // runs.
    Selection::ParentSayText = dialogue_text::to8(phrase);
    engine::Object* camera = camera_object();
    const engine::Vec3 c = camera ? camera->position() : engine::Vec3{};
    engine::instantiate(self->SelectionPanelObj, engine::Vec3{c.x, c.y - 3, -20}, 0, camera);
    // From now on SayContinue ignores taps on the bubble.
    SayPanel::isSelection = true;
}

void SayText::StopProcessing() {
    stopped_ = true;
    inFilling = false;
    // The phrase will not be finished: the next dialogue's first tap must not try to complete it.
    Appearance = false;
}

// Takes over the shared script and cursor, so the phrase typed before cannot be resumed.
// StopProcessing may have run earlier, which is why stopped_ is cleared.
void SayText::SilentRun(const std::u16string& script) {
    SayText* self = activeSayText.get();
    if (!self) {
        engine::log::warning("Dialogue: no speech panel to run a choice's script; the dialogue ends");
        Talker::SayEnd();
        return;
    }
    ActiveFillSayText = script;
    indexSumdol = 0;
    stopped_ = false;
    const int last = static_cast<int>(script.size()) - 1;
    for (;;) {
        const int p = indexSumdol;
        self->CheckSumbol(false, false);
        // A command in the script can close the dialogue, so this is tested after each step,
        // before the cursor is used again.
        if (stopped_ || !Talker::ActiveSayTextList) return;
        // p is where the step began. A script of 4 characters read in one step moves the cursor
        // from 0 to 4; the next pass finds the end, calls EndOutput and returns, as 4 is not below
        // 3. An empty script ends after one pass.
        if (p >= last) return;
    }
}

// Carries out the command at the cursor. Each case must either move the cursor past the command or
// stop the reading; otherwise FillText and SilentRun would meet the same command forever.
void SayText::DoEvent(char16_t typeEvent) {
    const Step step = dialogue_format::read_step(ActiveFillSayText, static_cast<std::size_t>(indexSumdol));
    const int value = dialogue_text::digit_value(step.argument);
    engine::Object* talker = talker_object();
    Talker* t = Talker::activeTalker.get();
    auto end_dialogue = [] {
        Talker::SayEnd();
        StopProcessing();
    };
    switch (typeEvent) {
        case u'A':
            indexSumdol += 2;
            if (auto* a = talker ? talker->get_component<engine::Animator>() : nullptr)
                a->set_integer("OptionIndex", value);
            indexSumdol += 2;
            return;
        case u'B':
            // A named branch has no fixed length, so the cursor takes step.next; the form with an
            // index is always 4 characters long.
            if (step.named) {
                indexSumdol = static_cast<int>(step.next);
                if (t) t->BranchName = dialogue_text::to8(step.text);
                return;
            }
            if (Brancher* b = Talker::FindBrancher(step.argument)) {
                b->Rebranch();
            } else {
                missing("a Brancher with index \"" + dialogue_text::to8(std::u16string(1, step.argument)) + "\"");
            }
            indexSumdol += 4;
            return;
        case u'C':
            if (auto* c = talker ? talker->get_component<CustomCogitation>() : nullptr) {
                c->StartCogiTran();
            } else {
                missing("CustomCogitation");
            }
            indexSumdol += 2;
            end_dialogue();
            return;
        case u'E':
            engine::log::info("It's E!");
            // value is an int, so this picks the other overload, which acts on the number; passing
            // a char16_t would call this method again.
            DoEvent(value);
            indexSumdol += 4;
            return;
        case u'F': {
            const std::string place = Talker::PhrasePlace();
            engine::log::info(">>> 0");
            end_dialogue();
            engine::log::info(">>> 1");
            // A negative value becomes fork 0; a digit such as 2 is passed on as it is.
            const int fork = value < 0 ? 0 : value;
            engine::log::info("frokIndex = " + std::to_string(fork));
            engine::log::info(">>> 2");
            const auto& end_day = dialogue_links().end_day;
            if (!talker || !end_day || !end_day(*talker, fork)) missing("DEComponents", place);
            return;
        }
        case u'L':
            if (auto* l = talker ? talker->get_component<Looker>() : nullptr) {
                l->StartLook();
            } else {
                missing("Looker");
            }
            indexSumdol += 3;
            return;
        case u'M':
            indexSumdol += 4;
            if (t) t->SetStatus(value);
            return;
        // The dialogue ends first only if the link says the talker will be replaced; otherwise the
        // text goes on behind the command.
        case u'R': {
            const std::string place = Talker::PhrasePlace();
            const auto& links = dialogue_links();
            if (talker && links.repos_replaces_talker && links.repos_replaces_talker(*talker)) {
                engine::log::info(">>>This!");
                end_dialogue();
            }
            if (!talker || !links.repos || !links.repos(*talker)) missing("Reposer", place);
            indexSumdol += 3;
            return;
        }
        case u'T': {
            engine::log::info("Атака!");
            const auto& fight = dialogue_links().start_fight;
            if (!talker || !fight || !fight(*talker)) missing("Attaker");
            indexSumdol += 2;
            end_dialogue();
            return;
        }
        default:
            engine::log::warning("Событие не найдено!");
            engine::log::warning("Dialogue: \"[" + dialogue_text::to8(std::u16string(1, typeEvent)) +
                                 "\" names no command; reading goes on after it (" + Talker::PhrasePlace() + ")");
            indexSumdol = static_cast<int>(step.next);
            return;
    }
}

// Serves the numbered form of "E". Only 1 works without a talker, and other numbers do nothing.
// The cursor is left to the caller, and the dialogue is not ended here.
void SayText::DoEvent(int indexEvent) {
    engine::Object* talker = talker_object();
    const auto& links = dialogue_links();
    switch (indexEvent) {
        case 1:
            if (!links.end_music || !links.end_music()) missing("background music");
            return;
        case 2:
            if (!talker || !links.open_box || !links.open_box(*talker)) missing("Box");
            return;
        case 3:
            if (!talker || !links.repos || !links.repos(*talker)) missing("Reposer");
            return;
        default:
            return;
    }
}

void SayText::describe(engine::ClassBuilder<SayText>& c) {
    c.field("Speed", &SayText::Speed);
    c.field("SoundSumbolObj", &SayText::SoundSumbolObj);
    c.field("SelectionPanelObj", &SayText::SelectionPanelObj);
    c.class_field("activeSayText", &SayText::activeSayText);
    c.class_field("indexSumdol", &SayText::indexSumdol);
    c.class_field("ActiveFillSayText", &SayText::ActiveFillSayText);
    c.class_field("Appearance", &SayText::Appearance);
    c.class_field("inFilling", &SayText::inFilling);
    c.class_field("stopped", &SayText::stopped_);
}
