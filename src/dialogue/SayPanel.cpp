/*
 * Drives the speech bubble from its opening to its removal and moves the dialogue on with each
 * tap. A new panel places itself, plays its appearance and then hands the current phrase to
 * SayText; a tap either completes the typing or goes to the next phrase. When another participant
 * speaks, this panel leaves and a new one opens over the new speaker with the same phrase. The
 * position in the dialogue lives in Talker's static fields, so it outlasts a single panel, and the
 * static fields here point at the newest panel.
 */
#include "dialogue/SayPanel.h"

#include <algorithm>
#include <cmath>

#include "dialogue/SayMetka.h"
#include "dialogue/SayText.h"
#include "dialogue/Talker.h"
#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"
#include "dialogue/thought_layer.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_label.h"
#include "engine/draw/text_measure.h"
#include "rooms/Kamera.h"
#include "world/Character.h"
#include "world/world_links.h"

engine::Ref<SayPanel> SayPanel::activeSayPanel;
engine::Ref<engine::Animator> SayPanel::anim;
engine::ObjectRef SayPanel::SayVectorObj;
engine::ObjectRef SayPanel::SayTextObj;
bool SayPanel::isSelection = false;
bool SayPanel::isDestroyed = false;

namespace {

// Takes the first child four times in all: holder, body, canvas, label. A gap at any level gives
// null. on_created and FitText walk the same chain, so the prefab's child order must stay as it
// is.
engine::Object* text_object_of(const engine::Object& panel) {
    engine::Object* o = panel.child(0);
    for (int depth = 0; o && depth < 3; ++depth) o = o->child(0);
    return o;
}

// The loop returns on its first pass, so the first Kamera found is used; a scene without one gives
// null.
engine::Object* camera_object() {
    for (Kamera* k : engine::scene().find_all_components<Kamera>()) return &k->object();
    return nullptr;
}

// The pointer looks into Talker's own list. Fetch it again after anything that replaces or ends
// that list, as SayContinue does after a jump.
const std::vector<std::string>* phrases() {
    return Talker::ActiveSayTextList ? &*Talker::ActiveSayTextList : nullptr;
}

int talker_count() {
    Talker* t = Talker::activeTalker.get();
    return t ? static_cast<int>(t->Talkers.size()) : 0;
}

// The speaker digit of a phrase that moves the panel, or −1 (with a warning for a prefix that names
// nobody: the phrase then stays with the current speaker).
int usable_speaker(const std::u16string& phrase) {
    // Digits count from 0: with two participants 0 and 1 are usable, while 2 gives the warning and
    // −1.
    if (dialogue_format::phrase_kind(phrase) != dialogue_format::PhraseKind::prefixed) return -1;
    const int digit = dialogue_format::speaker_digit(phrase);
    if (digit < 0 || digit >= talker_count()) {
        engine::log::warning("Dialogue: the speaker prefix \"" + dialogue_text::to8(phrase.substr(0, 2)) +
                             "\" names no participant; the current speaker says it (" + Talker::PhrasePlace() +
                             ")");
        return -1;
    }
    return digit;
}

// Passes over phrases that cannot be shown (empty lines); false when the list ran out and the dialogue
// ended.
bool skip_empty_phrases() {
    // A lone "\r", as left by a Windows line end, counts as empty too. SayIndex stays on the first
    // phrase that can be shown. Callers must return at once on false, because SayEnd has already
    // run.
    const auto* list = phrases();
    while (list && Talker::SayIndex < static_cast<int>(list->size())) {
        const std::string& p = (*list)[static_cast<std::size_t>(Talker::SayIndex)];
        if (!p.empty() && p != "\r") return true;
        engine::log::warning("Dialogue: an empty phrase is passed over (" + Talker::PhrasePlace() + ")");
        ++Talker::SayIndex;
    }
    Talker::SayEnd();
    return false;
}

// How far the bubble's middle may lie from the tail, in the holder's units: half its picture's width
// less the room the tail takes at the edge. 0 without a picture.
float tail_reach(const engine::Object& body) {
    auto* sprite = body.get_component<engine::SpriteRenderer>();
    if (!sprite || !sprite->sprite || sprite->sprite->pixels_per_unit <= 0) return 0;
    constexpr float TailRoom = 0.7f;
    // A picture 400 pixels wide at 100 pixels per unit and scale 1 has a half width of 2, which
    // leaves a reach of 1.3. At 100 pixels the half is 0.5, less than the tail's room, and the
    // reach is 0. The absolute value keeps a mirrored body from giving a negative width.
    const float half = 0.5f * static_cast<float>(sprite->sprite->w) / sprite->sprite->pixels_per_unit *
                       std::abs(body.local_scale().x);
    return std::max(0.0f, half - TailRoom);
}

}  // namespace

// Records the rest sizes before FitText changes them. FitText always scales from these values, so
// growing for one phrase does not add to the growth of the one before.
void SayPanel::on_created() {
    engine::Object& self = object();
    if (engine::Object* body_holder = self.child(0)) {
        if (engine::Object* body = body_holder->child(0)) {
            body_base_scale_y_ = body->local_scale().y;
            if (engine::Object* canvas = body->child(0)) canvas_base_scale_y_ = canvas->local_scale().y;
        }
    }
    if (engine::Object* text = text_object_of(self))
        if (auto* label = text->get_component<engine::TextLabel>()) label_base_height_ = label->rect.y;
    if (in_thought_space()) {
        if (engine::Object* holder = self.child(0)) {
            put_on_thought_layer(*holder, false);
            if (engine::Object* body = holder->child(0)) {
                put_on_thought_layer(*body, false);
                if (engine::Object* canvas = body->child(0)) put_on_thought_layer(*canvas, false);
            }
        }
    }
}

// Init has to come first: it finds the tail that SetPanelFlip and the depth shift below work on.
void SayPanel::on_start() {
    if (SayPanelSoundObj) engine::instantiate(SayPanelSoundObj, engine::Vec3{0, 0, 0}, 0);
    Init();
    SetPanelFlip();
    SayTextObj = text_object_of(object());
    // The tail's depth follows the panel's height: at y = 5 it moves 0.5 along its local z.
    if (engine::Object* tail = SayVectorObj.get()) tail->translate_local({0, 0, object().position().y / 10});
}

// Points the shared fields at this panel. From here on an older panel that is still leaving is no
// longer the active one, which DopAnimContinue checks.
void SayPanel::Init() {
    engine::Object& self = object();
    activeSayPanel = this;
    anim = self.get_component<engine::Animator>();
    engine::Object* holder = self.child(0);
    PanelObj = holder ? holder->child(0) : nullptr;
    SayVectorObj = self.find_child("SpriteSayVector");
    if (engine::Object* body = PanelObj.get()) {
        if (engine::Object* camera = camera_object()) {
            // In the holder's own units at its rest scale: its opening animation may be scaling it now.
            engine::Vec3 p = body->local_position();
            // With the camera 3 units to the right of the holder, x becomes 3; a reach of 1.3 then
            // holds it at 1.3. A reach of 0 skips the limit and leaves the body at the camera's x.
            p.x = camera->position().x - holder->position().x;
            // A speaker far from the middle of the view pulls the bubble along, so the tail (at the
            // speaker) still leaves the bubble's edge instead of pointing from the empty air beside it.
            if (const float reach = tail_reach(*body); reach > 0) p.x = std::clamp(p.x, -reach, reach);
            body->set_local_position(p);
        }
    }
    if (anim) anim->set_trigger("Appearance");
}

// The tail copies the active marker's flip. Without a marker, or without a sprite on it, the
// character's facing decides: facing right means no flip.
void SayPanel::SetPanelFlip() {
    engine::Object* tail = SayVectorObj.get();
    auto* sprite = tail ? tail->get_component<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    if (SayMetka* marker = SayMetka::activeSayMetka.get()) {
        if (auto* marker_sprite = marker->object().get_component<engine::SpriteRenderer>()) {
            sprite->flip_x = marker_sprite->flip_x;
            return;
        }
    }
    sprite->flip_x = !Character::isRight;
}

// SayContinue is static and moves the shared dialogue on, so a tap on a panel that is leaving must
// not reach it: it would act on the dialogue the new panel is showing.
void SayPanel::on_press() {
    if (!isDestroyed && !leaving_) SayContinue();
}

// Leave sets waited_ back to 0, so appearing and leaving each get the full LateAfter. Once the
// panel has appeared and is not leaving, neither branch applies however long it stays.
void SayPanel::on_frame() {
    waited_ += engine::time::delta();
    if (waited_ <= LateAfter) return;
    if (leaving_) {
        engine::log::warning("Speech panel " + object().name() + " was not removed after it went away; removed now");
        Destroy();
    } else if (!appeared_) {
        engine::log::warning("Speech panel " + object().name() + " did not report that it appeared; going on");
        DopAnimContinue();
    }
}

// A second call does nothing, so the trigger fires once and the wait is not restarted. Without an
// Animator no clip could report the end, and the panel is removed at once.
void SayPanel::Leave() {
    if (leaving_) return;
    leaving_ = true;
    waited_ = 0;
    if (auto* a = object().get_component<engine::Animator>()) {
        a->set_trigger("Disappearance");
    } else {
        Destroy();
    }
}

// SayIndex is left alone, so the new panel starts with the very phrase that asked for the change.
// The old panel must be fetched before the new one's Init puts itself into activeSayPanel.
void SayPanel::ChangeSpeaker(int digit) {
    Talker* talker = Talker::activeTalker.get();
    if (!talker) return;
    Talker::indexTalker = digit;
    talker->UpdateActiveTalkObj();
    if (SayPanel* old = activeSayPanel.get()) old->Leave();
    Talker::OpenPanelOver(Talker::ActiveTalkObj.get());
}

void SayPanel::StartPhrase() {
    const auto* list = phrases();
    if (!list || Talker::SayIndex >= static_cast<int>(list->size())) {
        Talker::SayEnd();
        return;
    }
    const std::u16string phrase = dialogue_text::to16((*list)[static_cast<std::size_t>(Talker::SayIndex)]);
    if (dialogue_format::phrase_kind(phrase) == dialogue_format::PhraseKind::choice) {
        // A choice with nothing said before it is offered at once rather than typed out.
        SayText::OfferChoice(phrase);
        return;
    }
    engine::Object* text = SayTextObj.get();
    SayText* typing = text ? text->get_component<SayText>() : nullptr;
    if (!typing) {
        engine::log::warning("Speech panel without a SayText label; the dialogue ends (" + Talker::PhrasePlace() + ")");
        Talker::SayEnd();
        return;
    }
    // Init rewinds the typing to the first letter before the component is switched on. Switching
    // it on is needed for every phrase, since EndOutput switches it off.
    SayText::ActiveFillSayText = phrase;
    typing->Init();
    typing->set_enabled(true);
}

// The step of a tap depends on the state: nothing while a choice is open, the rest of the phrase
// while it is being typed, otherwise the next phrase. EndOutput has already raised SayIndex by
// then, so it is not raised here.
void SayPanel::SayContinue() {
    if (isSelection) return;
    if (SayText::Appearance) {
        engine::Object* text = SayTextObj.get();
        if (SayText* typing = text ? text->get_component<SayText>() : nullptr) {
            typing->FillText();
            return;
        }
    }
    // SayText::Jump only left a mark; the branch replaces the list here. If its opening choice was
    // already offered, reading starts at 1, otherwise at 0. JumpChoiceOffered must be read before
    // it is cleared.
    if (Talker::JumpToBranch) {
        Talker::JumpToBranch = false;
        Talker::ActiveSayTextList = Talker::GetNextPhrase();
        Talker::AdoptLastRead();
        Talker::SayIndex = Talker::JumpChoiceOffered ? 1 : 0;
        Talker::JumpChoiceOffered = false;
    }
    const auto* list = phrases();
    if (!list || Talker::SayIndex >= static_cast<int>(list->size())) {
        Talker::SayEnd();
        return;
    }
    if (!skip_empty_phrases()) return;
    const std::u16string phrase = dialogue_text::to16((*list)[static_cast<std::size_t>(Talker::SayIndex)]);
    if (talker_count() > 1) {
        if (dialogue_format::phrase_kind(phrase) == dialogue_format::PhraseKind::plain)
            engine::log::warning("Dialogue: a phrase without speaker prefix in a dialogue of several; the current "
                                 "speaker says it (" + Talker::PhrasePlace() + ")");
        const int digit = usable_speaker(phrase);
        // A usable prefix opens a new panel here even when it names the current speaker.
        if (digit >= 0) {
            ChangeSpeaker(digit);
            return;
        }
    }
    StartPhrase();
}

void SayPanel::DopAnimContinue() {
    // Both the content's event and the late call from on_frame can arrive; only the first one
    // starts the phrase.
    if (appeared_ || leaving_) return;
    appeared_ = true;
    // A panel that has been replaced must not move the dialogue of its successor.
    if (activeSayPanel.get() != this) return;
    const auto* list = phrases();
    if (!list) return;
    if (!skip_empty_phrases()) return;
    const std::u16string phrase = dialogue_text::to16((*list)[static_cast<std::size_t>(Talker::SayIndex)]);
    if (talker_count() > 1) {
        const int digit = usable_speaker(phrase);
        // The comparison stops an endless chain of panels. For a phrase of speaker 1, SayContinue
        // sets indexTalker to 1 and opens a panel; that panel reads the same prefix, finds 1 equal
        // to 1 and starts the phrase.
        if (digit >= 0 && digit != Talker::indexTalker) {
            ChangeSpeaker(digit);
            return;
        }
    }
    StartPhrase();
}

// At a change of speaker the next panel is already open, and finding it by its tag keeps the
// character without control until the last panel goes.
void SayPanel::Destroy() {
    engine::destroy(&object());
    isDestroyed = false;
    // Not in the middle of a passage: its end gives control back once the new room is ready.
    if (!engine::find_with_tag("SayPanel") && !world_links().transition_under_way())
        Character::isActive = true;
}

void SayPanel::FitText(const std::string& text) {
    engine::Object* holder = object().child(0);
    engine::Object* body = holder ? holder->child(0) : nullptr;
    engine::Object* canvas = body ? body->child(0) : nullptr;
    engine::Object* label_object = text_object_of(object());
    auto* label = label_object ? label_object->get_component<engine::TextLabel>() : nullptr;
    // The rest height is a divisor below, so a label that had none leaves the bubble unchanged.
    if (!body || !canvas || !label || label_base_height_ <= 0) return;
    // A line and a little air per line, as the device lays out wrapped text.
    const int lines = engine::wrapped_line_count(text, label->size, label->rect.x);
    const float needed = static_cast<float>(lines) * label->size * 1.2f;
    // With a rest height of 2 and a letter size of 0.5, five lines need 3, so grow is 1.5. Text
    // that fits gives 1, which also brings a grown bubble back to its rest size.
    const float grow = needed > label_base_height_ ? needed / label_base_height_ : 1.0f;
    engine::Vec3 s = body->local_scale();
    s.y = body_base_scale_y_ * grow;
    body->set_local_scale(s);
    engine::Vec3 c = canvas->local_scale();
    // The canvas sits under the body and would be stretched with it; dividing by the same factor
    // keeps the letters' height, and only the label's rectangle grows.
    c.y = canvas_base_scale_y_ / grow;
    canvas->set_local_scale(c);
    label->rect.y = label_base_height_ * grow;
}

void SayPanel::describe(engine::ClassBuilder<SayPanel>& c) {
    c.field("SayPanelSoundObj", &SayPanel::SayPanelSoundObj);
    c.class_field("activeSayPanel", &SayPanel::activeSayPanel);
    c.class_field("anim", &SayPanel::anim);
    c.class_field("SayVectorObj", &SayPanel::SayVectorObj);
    c.class_field("SayTextObj", &SayPanel::SayTextObj);
    c.class_field("isSelection", &SayPanel::isSelection);
    c.class_field("isDestroyed", &SayPanel::isDestroyed);
    c.event("DopAnimContinue", &SayPanel::DopAnimContinue);
    c.event("Destroy", &SayPanel::Destroy);
}
