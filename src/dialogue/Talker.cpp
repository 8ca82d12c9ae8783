/*
 * Starts and ends dialogues and keeps the state of the running one in static fields shared with
 * the panel, text and buttons. SayStart settles the participants, reads the branch's phrases and
 * opens a speech panel over the first participant; SayEnd clears that state, closes the panels and
 * hands control back to the character. Reading goes through LangSystem, which asks back for the
 * location of the active talker and branch, so both must be set before GetNextPhrase. Registration
 * also installs the hooks through which rooms and arrivals start a dialogue.
 */
#include "dialogue/Talker.h"

#include "character/ChSprite.h"
#include "dialogue/Brancher.h"
#include "dialogue/SayMetka.h"
#include "dialogue/SayPanel.h"
#include "dialogue/SayText.h"
#include "dialogue/dialogue_links.h"
#include "dialogue/phrase_reader.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"
#include "localisation/LangSystem.h"
#include "rooms/Door.h"
#include "rooms/Portal.h"
#include "rooms/Space.h"
#include "rooms/room_links.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"
#include "world/world_links.h"

engine::Ref<Talker> Talker::activeTalker;
// Starts as an empty list, not as none, so a plain test of the optional is true until a first
// dialogue has ended or failed to open.
std::optional<std::vector<std::string>> Talker::ActiveSayTextList = std::vector<std::string>{};
int Talker::indexTalker = 0;
int Talker::SayIndex = 0;
engine::ObjectRef Talker::ActiveTalkObj;
std::string Talker::ActiveBranchName;
bool Talker::JumpToBranch = false;
std::string Talker::ActiveFile;
std::vector<int> Talker::ActiveLines;
bool Talker::JumpChoiceOffered = false;

namespace {

// The file and lines of the last read, taken over by whoever makes that list the running one.
std::string last_file;
std::vector<int> last_lines;

// The search starts at the parent, so the object itself is not considered. The nearest ancestor
// carrying one of the tags wins, whatever the order of the tags.
engine::Object* enclosing(const engine::Object& o, std::initializer_list<std::string_view> tags) {
    for (engine::Object* p = o.parent(); p; p = p->parent())
        for (std::string_view tag : tags)
            if (p->tag() == tag) return p;
    return nullptr;
}

// A name that is one plain folder or file name, so joining it cannot leave the dialogue folder.
bool plain_name(const std::string& name) {
    // An empty name would drop a level from the joined path, and the dot names would stay in place
    // or climb one level.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Where char is signed, a byte such as 0xD0 would be negative and pass for a control
        // character. Compared unsigned, bytes from 0x80 up are accepted, so names need not be
        // ASCII.
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || b < 0x20 || b == 0x7f) return false;
    }
    return true;
}

void set_say_flag(bool say) {
    if (dialogue_links().inventory_say) dialogue_links().inventory_say(say);
    engine::Object* day = engine::find_with_tag("Day");
    engine::Object* pause = day ? day->find_child("Camera/Canvas/PouseButton") : nullptr;
    if (!pause) return;
    if (auto* a = pause->get_component<engine::Animator>()) a->set_bool("isSay", say);
}

// Control stays withheld while a speech panel is still in the scene.
void release_character_if_no_panel() {
    // A passage started from the dialogue ("[C]") gives control back itself when it has ended.
    if (!engine::find_with_tag("SayPanel") && !world_links().transition_under_way())
        Character::isActive = true;
}

}  // namespace

// Day and space come from the scene's current ones first and from the talker's ancestors only as a
// fallback. If neither search finds one, its name is empty and fails the check below, so the
// result is none with a warning. Names one, two, three, four and five give
// "Dialoge/one/two/three/four/five.txt".
std::optional<std::string> Talker::DialogueLocation(const Talker& talker, const std::string& branch) {
    const engine::Object& self = talker.object();
    engine::Object* day = engine::find_with_tag("Day");
    if (!day) day = enclosing(self, {"Day"});
    engine::Object* space = Space::ActiveSpace ? &Space::ActiveSpace->object() : nullptr;
    if (!space) space = enclosing(self, {"Space", "CogiSpace"});
    const std::string language = engine::store().get_string(LangSystem::Key);
    const std::string parts[] = {day ? day->name() : std::string(), space ? space->name() : std::string(),
                                 self.name(), branch, language};
    const char* what[] = {"day", "space", "talker", "branch", "language"};
    for (int i = 0; i < 5; ++i) {
        if (!plain_name(parts[i])) {
            engine::log::warning("Dialogue of " + self.path() + ": the " + what[i] + " name \"" + parts[i] +
                                 "\" is not a plain folder name; no dialogue file is read");
            return std::nullopt;
        }
    }
    return "Dialoge/" + parts[0] + "/" + parts[1] + "/" + parts[2] + "/" + parts[3] + "/" + parts[4] + ".txt";
}

std::vector<std::string> Talker::GetNextPhrase() {
    // Cleared before reading, so a failed read cannot leave the lines of an earlier file behind.
    // The location is taken even on failure, because the warning names it.
    last_lines.clear();
    std::optional<std::string> raw = LangSystem::ReadDialogueFile();
    last_file = LangSystem::LastLocation;
    if (!raw) {
        engine::log::warning("Dialogue: nothing to read for branch \"" + ActiveBranchName + "\"" +
                             (last_file.empty() ? std::string() : " (" + last_file + ")"));
        return {};
    }
    dialogue_format::PhraseFile file = dialogue_format::read_phrase_file(*raw);
    last_lines = std::move(file.lines);
    // The list is a member of a local, which a plain return would copy, so it is moved explicitly.
    return std::move(file.phrases);
}

std::vector<std::string> Talker::GetNextPhrase(const std::string& name) {
    // The name stays active after the call, so later reads without a name use this branch too.
    ActiveBranchName = name;
    return GetNextPhrase();
}

// Has to run before the next GetNextPhrase, which overwrites the remembered file and lines. A read
// that is not adopted leaves the warnings pointing at the running list.
void Talker::AdoptLastRead() {
    ActiveFile = last_file;
    ActiveLines = last_lines;
}

std::string Talker::PhrasePlace(int index) {
    std::string place = ActiveFile.empty() ? std::string("(no file)") : ActiveFile;
    if (index >= 0 && index < static_cast<int>(ActiveLines.size()))
        place += ":" + std::to_string(ActiveLines[static_cast<std::size_t>(index)]);
    return place;
}

void Talker::on_start() {
    // on_enabled speaks only once this is set, so a talker enabled before its start does not open
    // its dialogue early. After that, each enabling can start an AutoSay dialogue again.
    isInit = true;
    // Only a talker's own state machine uses the parameter; a door or a box that talks has none.
    if (auto* a = object().get_component<engine::Animator>(); a && a->find_parameter("OptionIndex"))
        a->set_integer("OptionIndex", OptionIndex);
    if (AutoSay && !engine::find_with_tag("CogiTranCircle")) SayStart();
}

void Talker::on_enabled() {
    if (isInit && AutoSay && !engine::find_with_tag("CogiTranCircle")) SayStart();
}

// A press starts a dialogue only while the character may act. An ordinary talker needs an active
// character; one with UnlimiteDistance can do without, provided its first participant is already
// filled in.
void Talker::on_press() {
    if (!Character::isActive) return;
    const bool has_character = static_cast<bool>(Character::activeCharacter);
    if (!UnlimiteDistance && !has_character) return;
    if (UnlimiteDistance && !has_character && (Talkers.empty() || !Talkers[0])) return;
    engine::Object& self = object();
    // An object that is also a door or portal does not talk from here; a door's remark is started
    // by the hook installed in describe.
    if (self.get_component<Door>() || self.get_component<Portal>()) return;
    // Out of reach, the press only sends the character over, and no dialogue opens in this call.
    if (!UnlimiteDistance && !Character::СontiguousLocation(self.ref())) {
        Map::MoveTo(self.ref());
        return;
    }
    engine::Object* sprite = ChSprite::Obj.get();
    if (UnlimiteDistance && !sprite) {
        SayStart();
        return;
    }
    // With a sprite whose local x is not exactly zero the press has no effect.
    if (sprite && sprite->local_position().x == 0) {
        Character::LookTo(self.ref());
        SayStart();
    }
}

// The two indices are not set on the way to an opened panel: they are expected to be zero already,
// as SayEnd and a failed start leave them.
void Talker::SayStart() {
    if (engine::find_with_tag("SayPanel")) return;
    Character::isActive = false;
    if (BranchName == "Ignore") return;
    // The default is written back to the field, so the talker keeps it for later dialogues.
    if (BranchName.empty()) BranchName = "Standart";

    engine::Object* player = Character::activeCharacter ? &Character::activeCharacter->object() : nullptr;
    // An empty slot in the list stands for the player. Only the first one is filled, and an empty
    // list gets the player as its sole participant. The filled entry stays in the talker's list
    // afterwards.
    if (!Talkers.empty()) {
        for (engine::ObjectRef& entry : Talkers) {
            if (!entry && player) {
                entry = player->ref();
                break;
            }
        }
    } else if (player) {
        Talkers.push_back(player->ref());
    }

    // Both must be set before the read below, since the dialogue's location is built from them.
    ActiveBranchName = BranchName;
    activeTalker = this;
    // Cleared first, so a talker without a marker does not go on steering the marker of the
    // previous one.
    SayMetka::activeSayMetka = nullptr;
    if (engine::Object* marker = object().find_child("SayPos/SayMetka"))
        SayMetka::activeSayMetka = marker->get_component<SayMetka>();
    UpdateActiveTalkObj();
    ActiveSayTextList = GetNextPhrase(BranchName);
    // Adopted even when the list is empty, so that PhrasePlace names the file just tried.
    AdoptLastRead();
    JumpToBranch = false;
    JumpChoiceOffered = false;
    if (ActiveSayTextList->empty() || !sayPanelObj) {
        // Nothing can be shown: the player gets control back at once instead of facing a silent talker.
        if (!sayPanelObj)
            engine::log::warning("Dialogue of " + object().path() + ": no speech panel template (sayPanelObj)");
        engine::log::warning("Dialogue of " + object().path() + " does not open");
        indexTalker = 0;
        SayIndex = 0;
        ActiveSayTextList.reset();
        release_character_if_no_panel();
        return;
    }

    // These steps come only after the checks, because the early return above does not undo them.
    // SayEnd is their counterpart.
    SetMetksVisible(false);
    if (dialogue_links().music_status) dialogue_links().music_status("L");
    set_say_flag(true);
    OpenPanelOver(Talkers.empty() ? &object() : Talkers[0].get());
}

// Chooses the place for the panel and leaves its creation to CreateSayPanel. A null participant is
// replaced by the active talker; without a talker either, no panel opens.
void Talker::OpenPanelOver(engine::Object* participant) {
    Talker* talker = activeTalker.get();
    if (!participant && talker) {
        engine::log::warning("Dialogue: participant " + std::to_string(indexTalker) + " of " +
                             talker->object().path() + " is gone; the talker speaks instead (" + PhrasePlace() +
                             ")");
        participant = &talker->object();
    }
    if (!participant) return;
    // The player is recognised by tag or by being the active character's object. If
    // Character::SayPosObj is not set, the player is handled like the other participants.
    const bool player = participant->tag() == "Player" ||
                        (Character::activeCharacter && &Character::activeCharacter->object() == participant);
    if (player && Character::SayPosObj) {
        CreateSayPanel(Character::SayPosObj);
        return;
    }
    // Places are tried in order: the participant's own SayPos, the one under DopSayPos, and last
    // the participant itself.
    engine::Object* at = participant->find_child("SayPos");
    if (!at) at = participant->find_child("DopSayPos/SayPos");
    if (!at) at = participant;
    CreateSayPanel(at->ref());
}

// The shared state is cleared before the panels are told to leave, so code that checks the list
// from then on finds no running dialogue. activeTalker is kept, as its animator is still needed
// below.
void Talker::SayEnd() {
    indexTalker = 0;
    SayIndex = 0;
    ActiveSayTextList.reset();
    JumpToBranch = false;
    JumpChoiceOffered = false;

    // Every panel goes, also one made this frame that has not yet started and so is not the newest.
    for (SayPanel* panel : engine::scene().find_all_components<SayPanel>()) {
        SayPanel::isDestroyed = true;
        panel->Leave();
    }
    // The dialogue may be ended by a command inside the phrase being typed, so the text is
    // switched off and its processing stopped as well.
    if (SayText* text = SayText::activeSayText.get()) text->set_enabled(false);
    SayText::StopProcessing();
    SetMetksVisible(true);
    // An unregistered handler counts as no fight. The music gets its "R" only outside a fight and
    // outside a portal transition.
    const bool fight = dialogue_links().fight_running && dialogue_links().fight_running();
    if (dialogue_links().music_status && !fight && !Portal::isTransition) dialogue_links().music_status("R");
    set_say_flag(false);
    if (Talker* t = activeTalker.get())
        if (auto* a = t->object().get_component<engine::Animator>()) a->set_bool("Say", false);
    release_character_if_no_panel();
}

// An index outside the list means the talker itself: with two participants, index 2 selects this
// object.
void Talker::UpdateActiveTalkObj() {
    if (indexTalker >= 0 && indexTalker < static_cast<int>(Talkers.size())) {
        ActiveTalkObj = Talkers[static_cast<std::size_t>(indexTalker)];
    } else {
        ActiveTalkObj = object().ref();
    }
}

void Talker::CreateSayPanel(engine::ObjectRef sayPosObj) {
    Talker* talker = activeTalker.get();
    engine::Object* at = sayPosObj.get();
    if (!talker || !at || !talker->sayPanelObj) return;
    // Only x and y follow the speaking place; z is fixed at -20 whatever the depth of the
    // participant.
    const engine::Vec3 p = at->position();
    engine::instantiate(talker->sayPanelObj, engine::Vec3{p.x, p.y, -20}, 0);
}

// Searches the active talker only and returns the first match, or null without a talker or a
// match. The pointer refers to a component of the talker's object, so the caller must not delete
// it.
Brancher* Talker::FindBrancher(char16_t indexBrancher) {
    Talker* talker = activeTalker.get();
    if (!talker) return nullptr;
    for (Brancher* b : talker->object().get_components<Brancher>())
        if (b->IndexBrancher == indexBrancher) return b;
    return nullptr;
}

// The marker changed is the shared active one and is not looked up from this talker, so the two
// agree only when the call is made on the talker that owns it.
void Talker::SetStatus(int value) {
    Status = value;
    if (SayMetka* marker = SayMetka::activeSayMetka.get()) marker->SetStatus(value);
}

// Reaches the markers of the whole scene, not just the active talker's; those without an animator
// are passed over.
void Talker::SetMetksVisible(bool visible) {
    for (engine::Object* o : engine::find_all_with_tag("SayMetka"))
        if (auto* a = o->get_component<engine::Animator>()) a->set_trigger(visible ? "Appearance" : "Disappearance");
}

// Besides the fields and events, this installs hooks in the world and room links, so they exist
// only after the class has been registered. The hooks capture nothing and find the talker on the
// object they are given or by tag.
void Talker::describe(engine::ClassBuilder<Talker>& c) {
    world_links().wants_to_talk = [](engine::Object& o) {
        auto* t = o.get_component<Talker>();
        return t && t->BranchName != "Ignore";
    };
    c.field("sayPanelObj", &Talker::sayPanelObj);
    c.field("BranchName", &Talker::BranchName);
    c.field("StartSpeed", &Talker::StartSpeed);
    c.field("Status", &Talker::Status);
    c.field("OptionIndex", &Talker::OptionIndex);
    c.field("Talkers", &Talker::Talkers);
    c.field("isInit", &Talker::isInit);
    c.field("UnlimiteDistance", &Talker::UnlimiteDistance);
    c.field("AutoSay", &Talker::AutoSay);
    c.class_field("activeTalker", &Talker::activeTalker);
    c.class_field("ActiveSayTextList", &Talker::ActiveSayTextList);
    c.class_field("indexTalker", &Talker::indexTalker);
    c.class_field("SayIndex", &Talker::SayIndex);
    c.class_field("ActiveTalkObj", &Talker::ActiveTalkObj);
    c.class_field("ActiveBranchName", &Talker::ActiveBranchName);
    c.class_field("JumpToBranch", &Talker::JumpToBranch);
    c.class_field("ActiveFile", &Talker::ActiveFile);
    c.class_field("ActiveLines", &Talker::ActiveLines);
    c.class_field("JumpChoiceOffered", &Talker::JumpChoiceOffered);
    c.event("SayStart", &Talker::a_SayStart);
    // SayEnd is static, so the event is bound to a member that forwards to it.
    c.event("SayEnd", &Talker::a_SayEnd);
    arrival_reactions::add<Talker>("Talker", &Talker::SayStart);
    // A looker with something to say talks first (its lines may open the close-up or go silent).
    arrival_reactions::add(std::string("Looker"), typeid(Talker), [](engine::Object& o) {
        auto* t = o.get_component<Talker>();
        if (!t || t->BranchName == "Ignore") return false;
        t->SayStart();
        return true;
    });
    // Once a portal passage has ended, the talkers of the space entered that speak by themselves.
    room_links().auto_say = [] {
        for (engine::Object* o : engine::find_all_with_tag("Talker")) {
            // SayStart returns at once while a speech panel exists, so when several talkers
            // qualify, those after the first to open a panel stay silent.
            if (auto* t = o->get_component<Talker>(); t && t->AutoSay) t->SayStart();
        }
    };
    // A door with a remark speaks instead of opening; the branch "Ignore" keeps it silent.
    room_links().remark = [](engine::Object& door) {
        auto* talker = door.get_component<Talker>();
        if (!talker || talker->BranchName == "Ignore") return false;
        talker->SayStart();
        return true;
    };
}
