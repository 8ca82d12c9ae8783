/*
 * Lets the tests drive a dialogue through real frames and taps. SetUp registers the animations,
 * names the day and room that make up the dialogue path and builds the templates, the choice
 * before the speech panel that refers to it. A test then writes its branch files, places the
 * character and talkers and calls SayStart. From there the waiting helpers run frames while they
 * watch the static state of SayPanel and SayText. Each has a frame limit, so a dialogue that gets
 * stuck fails at the next expectation instead of hanging.
 */
#pragma once
// A small room built in code for the dialogue tests: a day, the character, a talker with a speech
// marker, the speech panel and choice panel templates with short animations that report their ends,
// and dialogue files written into a temporary streaming-assets folder.
#include <gtest/gtest.h>

#include <string>

#include "character/character_scene.h"
#include "dialogue/SayMetka.h"
#include "dialogue/SayPanel.h"
#include "dialogue/SayText.h"
#include "dialogue/Selection.h"
#include "dialogue/SelectionButton.h"
#include "dialogue/Talker.h"
#include "engine/content/content_json.h"
#include "engine/draw/canvas.h"
#include "engine/draw/text_label.h"
#include "engine/services/streaming_assets.h"
#include "engine/content/content_folder.h"
#include "localisation/LangSystem.h"

namespace dialogue_test {

using character_test::lattice;

// Builds on the character fixture, which supplies the scene, the room, the tiles, the frames and
// the taps; added here are the dialogue files, the talkers and the panels.
class DialogueScene : public character_test::CharacterScene {
protected:
    void SetUp() override {
        // Has to come first, as the lines below already use the scene and the room that it sets
        // up.
        CharacterScene::SetUp();
        // Some tests provoke warnings on purpose; they stay off the output, and log_has can still
        // find them.
        engine::log::set_echo(false);
        engine::StreamingAssets::set_root(folder.path() / "StreamingAssets");
        // The same language that write() takes by default, so a file written without naming a
        // language is the one that gets read.
        engine::store().set_string(LangSystem::Key, "en_US");
        add_dialogue_animations();
        // "Day_T" and the room name "Hall" are folder names in the path that write() builds.
        // Renaming either one here alone would leave the talkers without their files.
        day = scene.create_object("Day_T");
        day->set_tag("Day");
        room->set_name("Hall");
        room->set_parent(day, false);
        // Four columns by three rows, which has room for the tiles the tests use, the farthest
        // being column 3, row 2.
        floor({"####", "####", "####"});
        blip = scene.create_template_object("Blip");
        click = scene.create_template_object("Click");
        // The speech panel template takes a reference to the choice template, and both refer to
        // the sound templates above, so this order has to stay.
        choice_template = make_choice_template();
        panel_template = make_panel_template();
    }

    // Writes a branch file of the talker "Nina" in the given language.
    void write(const std::string& branch, const std::string& text, const std::string& lang = "en_US",
               const std::string& talker = "Nina") const {
        // write("Yes", text) ends up in StreamingAssets/Dialoge/Day_T/Hall/Nina/Yes/en_US.txt. A
        // talker with another name needs that name as the last argument.
        folder.write("StreamingAssets/Dialoge/Day_T/Hall/" + talker + "/" + branch + "/" + lang + ".txt", text);
    }

    // The talker on the tile at (column, row), with "SayPos"/"SayMetka".
    Talker* make_talker(int column, int row, const std::string& name = "Nina") {
        // Created inactive and switched on at the very end, so that its components come to life
        // with the panel, the controller and the marker already in place.
        engine::Object* t = scene.create_object(name, tile_at(column, row), false);
        t->set_tag("Talker");
        auto* talker = t->add_component<Talker>();
        talker->sayPanelObj = panel_template->ref();
        t->add_component<engine::Animator>()->controller = "test_talker";
        t->add_component<engine::BoxArea>()->set_size({0.5f, 0.5f});
        engine::Object* say = scene.create_object("SayPos", t);
        say->set_local_position({0, 1.0f, 0});
        // The marker is built inactive as well. Switching it on below takes effect only with the
        // talker above it, which is activated last.
        engine::Object* marker = scene.create_object("SayMetka", say, false);
        marker->set_tag("SayMetka");
        marker->add_component<engine::SpriteRenderer>();
        marker->add_component<engine::Animator>()->controller = "test_marker";
        marker->add_component<SayMetka>();
        marker->set_active(true);
        t->set_active(true);
        return talker;
    }

    // Dialogue state at a glance.
    static engine::TextLabel* label() {
        // The reference is empty while no panel text exists, and the result is then null; shown()
        // turns that into a readable text.
        engine::Object* o = SayPanel::SayTextObj.get();
        return o ? o->get_component<engine::TextLabel>() : nullptr;
    }
    static std::string shown() {
        engine::TextLabel* l = label();
        // A comparison with this text fails with a clear message where reading a missing label
        // would crash.
        return l ? l->text : std::string("<no panel>");
    }
    // A panel that is fading out still counts until it is destroyed, so the number is 2 while one
    // panel takes over from another.
    int panels() const { return static_cast<int>(scene.find_all_with_tag("SayPanel").size()); }
    // The template is called "Choice" and is therefore not what this finds; an open choice panel
    // has to carry the name "Selection".
    engine::Object* choice_panel() const { return scene.find("Selection"); }
    // Options count from 1 to 3, as in the names of the buttons. The result is null when no choice
    // is open.
    engine::Object* option(int n) const {
        engine::Object* panel = choice_panel();
        return panel ? panel->find_child("Buttons/Selection_" + std::to_string(n)) : nullptr;
    }
    static std::string option_label(engine::Object* button) {
        engine::Object* l = button ? button->find_child("Canvas/Label") : nullptr;
        return l ? l->get_component<engine::TextLabel>()->text : std::string("<none>");
    }
    int count_named(const std::string& name) const {
        int n = 0;
        scene.for_each_object([&](engine::Object& o) { n += o.name() == name ? 1 : 0; }, false);
        return n;
    }

    // Frames until the current phrase is typed out (at most `limit`).
    void type_out(int limit = 400) {
        // Stops when a text exists, its typing has ended and a panel is still there. A phrase that
        // is already typed out meets this at once and no frame runs, so after a tap or a pick the
        // tests call until_typing() first to get past the old phrase.
        for (int i = 0; i < limit && !(SayText::activeSayText && !SayText::Appearance && panels() > 0); ++i)
            frame();
    }
    // Frames until a panel shows its phrase being typed.
    void until_typing(int limit = 100) {
        // SayText::Appearance is true while letters are being typed. If it is true already, this
        // returns without running a frame.
        for (int i = 0; i < limit && !SayText::Appearance; ++i) frame();
    }
    // Frames until every speech panel is gone (at most `limit`).
    void until_closed(int limit = 40) {
        for (int i = 0; i < limit && panels() > 0; ++i) frame();
    }
    void tap_panel() {
        engine::Object* panel = SayPanel::activeSayPanel ? &SayPanel::activeSayPanel->object() : nullptr;
        // A failed assert in a helper leaves only the helper, so the test itself goes on; the
        // return type has to be void for it.
        ASSERT_NE(panel, nullptr) << "no speech panel to tap";
        // The centre of the panel will do, because its area reaches far around it in each
        // direction.
        tap(panel->position().xy());
    }
    void pick(int n) {
        engine::Object* b = option(n);
        ASSERT_NE(b, nullptr) << "no option " << n;
        // The buttons lie in front of the speech panel, so a tap here reaches the option although
        // the panel covers the same spot.
        tap(b->position().xy());
    }
    bool log_has(const std::string& text) const { return engine::log::find(text); }

    engine::content_test::ContentFolder folder;
    engine::Object* day = nullptr;
    engine::Object* blip = nullptr;
    engine::Object* click = nullptr;
    engine::Object* panel_template = nullptr;
    engine::Object* choice_template = nullptr;

private:
    static void add_dialogue_animations() {
        auto& lib = engine::animation_library();
        // The entry animation reports back through an event on its last moment, 0.1 of 0.1.
        // Without that call the panel would never be told that it has arrived.
        lib.add_clip("panel_in", engine::Json::parse(R"({"length": 0.1, "wrap": "once",
                       "events": [{"time": 0.1, "call": "DopAnimContinue"}]})"), "panel_in");
        // The panel is destroyed by the event at the end of this clip, so until_closed() depends
        // on it.
        lib.add_clip("panel_out", engine::Json::parse(R"({"length": 0.1, "wrap": "once",
                       "events": [{"time": 0.1, "call": "Destroy"}]})"), "panel_out");
        // A panel waits until Appearance is triggered. Disappearance is accepted from any state,
        // so a panel can close while it is still coming in.
        lib.add_controller("test_panel", engine::Json::parse(R"({
              "parameters": [{"name": "Appearance", "type": "trigger"}, {"name": "Disappearance", "type": "trigger"}],
              "states": [{"name": "Wait", "clip": "idle"}, {"name": "In", "clip": "panel_in"},
                         {"name": "Out", "clip": "panel_out"}],
              "transitions": [{"from": "Wait", "to": "In", "conditions": [["Appearance"]]},
                              {"from": "any_state", "to": "Out", "conditions": [["Disappearance"]]}]})"),
                           "test_panel");
        // The talker, marker and button controllers have a single idle state and exist for their
        // parameters: the dialogue code can set them, and the tests read some of them back, such
        // as "Size" and "Down".
        lib.add_controller("test_talker", engine::Json::parse(R"({
              "parameters": [{"name": "Say", "type": "bool"}, {"name": "OptionIndex", "type": "int"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"), "test_talker");
        lib.add_controller("test_marker", engine::Json::parse(R"({
              "parameters": [{"name": "Status", "type": "int"}, {"name": "Start", "type": "trigger"},
                             {"name": "Appearance", "type": "trigger"}, {"name": "Disappearance", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"), "test_marker");
        lib.add_controller("test_button", engine::Json::parse(R"({
              "parameters": [{"name": "Down", "type": "bool"}, {"name": "Size", "type": "int"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"), "test_button");
        // Comes after the last clip and controller, as the controllers refer to clips by name.
        lib.link();
    }

    // Nests Panel, Back, Body, Canvas and Text, with the tail directly below Panel. The "SayPanel"
    // tag is what panels() counts, so a clone without it would make the waiting helpers believe
    // that the dialogue has closed.
    engine::Object* make_panel_template() {
        engine::Object* p = scene.create_template_object("Panel");
        p->set_tag("SayPanel");
        p->add_component<SayPanel>();
        p->add_component<engine::Animator>()->controller = "test_panel";
        // A tap anywhere on the screen goes on with the dialogue.
        p->add_component<engine::BoxArea>()->set_size({40, 30});
        engine::Object* back = scene.create_template_object("Back", p);
        engine::Object* body = scene.create_template_object("Body", back);
        body->set_local_position({0, 1.5f, 0});
        body->add_component<engine::SpriteRenderer>();
        engine::Object* canvas = scene.create_template_object("Canvas", body);
        canvas->add_component<engine::Canvas>();
        engine::Object* text = scene.create_template_object("Text", canvas);
        auto* label = text->add_component<engine::TextLabel>();
        label->rect = {5, 0.8f};
        label->size = 0.3f;
        auto* typing = text->add_component<SayText>();
        // Both references are taken here and now, so the sound and the choice template must
        // already exist.
        typing->SoundSumbolObj = blip->ref();
        typing->SelectionPanelObj = choice_template->ref();
        // Typing starts switched off, so a new panel shows no letters until the component is
        // enabled.
        typing->set_enabled(false);
        engine::Object* tail = scene.create_template_object("SpriteSayVector", p);
        tail->add_component<engine::SpriteRenderer>();
        return p;
    }

    engine::Object* make_choice_template() {
        engine::Object* s = scene.create_template_object("Choice");
        s->add_component<Selection>();
        engine::Object* buttons = scene.create_template_object("Buttons", s);
        // The buttons stand at heights 0, -1 and -2. Each is 0.8 tall, which leaves a gap of 0.2,
        // so a tap on the centre of one never touches its neighbour.
        for (int n = 1; n <= 3; ++n) {
            engine::Object* b = scene.create_template_object("Selection_" + std::to_string(n), buttons);
            // In front of the speech panel, which takes taps anywhere else.
            b->set_local_position({0, -1.0f * static_cast<float>(n - 1), -1});
            b->add_component<SelectionButton>()->ClickSoundObj = click->ref();
            b->add_component<engine::Animator>()->controller = "test_button";
            b->add_component<engine::BoxArea>()->set_size({3, 0.8f});
            engine::Object* field = scene.create_template_object("Field", b);
            field->add_component<engine::SpriteRenderer>();
            engine::Object* canvas = scene.create_template_object("Canvas", b);
            canvas->add_component<engine::Canvas>();
            engine::Object* l = scene.create_template_object("Label", canvas);
            l->add_component<engine::TextLabel>();
            // The third button starts hidden and is needed only for a choice of three; with two
            // options it stays that way.
            if (n == 3) b->set_active(false);
        }
        return s;
    }
};

}  // namespace dialogue_test
