/*
 * Sets up the static room and camera state that a fight relies on, then lets a test build a fight
 * and read its outcome from triggers, the width of a line and the text of a label. fight() leaves
 * the root inactive so that fields can be changed first; switching it on and then calling
 * StartFight() completes the start, and started_fight() does both. The fight keeps its state in
 * statics such as FightSystem::Fighters, so tests that build several fights destroy each root and
 * flush before the next.
 */
#pragma once
// A fight built in code: a day with its camera and a room, and a fight tree of the shape the fight
// templates have (arena, the player's line, numbered enemies with their lines and attack panels, the
// standard choices), on a controller that keeps every trigger set so a test can see which fired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/character_scene.h"
#include "engine/draw/canvas.h"
#include "engine/draw/text_label.h"
#include "fight/Attaker.h"
#include "fight/AttakerPlatform.h"
#include "fight/FightSystem.h"
#include "fight/Fighter.h"
#include "fight/HerzPanel.h"
#include "fight/PlayerHP.h"
#include "rooms/Kamera.h"
#include "rooms/Space.h"

namespace fight_test {

class FightScene : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        // Messages are still captured with the echo off; warned() reads them from there.
        engine::log::set_echo(false);
        auto& lib = engine::animation_library();
        // The single state has no transitions, so nothing in this controller uses up a trigger.
        // Every animated node of the fixture shares it, which is why it declares the parameters of
        // the camera, the enemies and the lines together.
        lib.add_controller("fight_test", engine::Json::parse(R"({
              "parameters": [
                {"name": "Plus", "type": "trigger"}, {"name": "Damage", "type": "trigger"},
                {"name": "Die", "type": "trigger"}, {"name": "End", "type": "trigger"},
                {"name": "Damage_1", "type": "trigger"}, {"name": "Damage_2", "type": "trigger"},
                {"name": "Damage_3", "type": "trigger"}, {"name": "EndDamage", "type": "trigger"},
                {"name": "Attak", "type": "trigger"}, {"name": "Miss", "type": "trigger"},
                {"name": "Loss", "type": "trigger"}, {"name": "Win", "type": "trigger"},
                {"name": "Lose", "type": "trigger"}, {"name": "Revitalization", "type": "trigger"},
                {"name": "Col", "type": "int"}, {"name": "SpeedLevel", "type": "int"},
                {"name": "Lost", "type": "bool"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"),
                           "fight_test");
        lib.link();
        day = scene.create_object("Day_T");
        day->set_tag("Day");
        room->set_parent(day, false);
        room->add_component<Space>();
        // A static outlives the test, so each SetUp() points it at the room of the new scene. The
        // same holds for the two Kamera statics below.
        Space::ActiveSpace = room->get_component<Space>();
        // The camera is created inactive and switched on only after its animator has been given a
        // controller.
        camera = scene.create_object("Camera", day, false);
        camera->add_component<engine::Animator>()->controller = "fight_test";
        camera->set_active(true);
        Kamera::Obj = camera;
        Kamera::anim = camera->get_component<engine::Animator>();
        floor({"###", "###"});
        make_character(1, 0);
    }

    engine::Object* node(const std::string& name, engine::Object* parent, bool animated = false) {
        engine::Object* o = scene.create_object(name, parent);
        if (animated) o->add_component<engine::Animator>()->controller = "fight_test";
        return o;
    }

    // An enemy "Fighter_<n>" with its line and an inactive attack panel.
    engine::Object* enemy(engine::Object* arena, int n, int maxHP = 10, int minHP = 0, engine::Vec3 at = {}) {
        // Numbers start at 1, while the index in FightSystem::Fighters starts at 0: "Fighter_1" is
        // fighter(0).
        engine::Object* e = node("Fighter_" + std::to_string(n), arena, true);
        e->set_local_position(at);
        auto* f = e->add_component<Fighter>();
        f->MaxHP = maxHP;
        f->MinHP = minHP;
        auto* area = e->add_component<engine::BoxArea>();
        area->set_size({1, 1});
        engine::Object* line = node("FighterHP", e, true);
        // The line sits one unit above the enemy, so a test can tell whether the focus marker went
        // to the line or to the enemy itself.
        line->set_local_position({0, 1, 0});
        node("LineHP", line);
        engine::Object* panel = node("FighterAttakPanel", e, true);
        panel->set_active(false);
        return e;
    }

    // The fight object, created inactive and then switched on, as a copy of a template comes to life.
    engine::Object* fight(int enemies, bool focus = true) {
        // The root carries the "(Clone)" suffix of an instantiated template, so a test can check
        // that warnings give the bare template name.
        root = scene.create_object("Fight_T(Clone)", nullptr, false);
        root->add_component<FightSystem>();
        root->add_component<engine::Animator>()->controller = "fight_test";
        engine::Object* cam = node("Camera", root);
        arena = node("FightArena", cam);
        engine::Object* hp = node("PlayerHP", arena, true);
        hp->add_component<PlayerHP>();
        node("LineHP", hp);
        node("ProtectIcons", hp, true);
        engine::Object* canvas = node("Canvas", hp);
        canvas->add_component<engine::Canvas>();
        node("TextHP", canvas)->add_component<engine::TextLabel>()->text = "10/10";
        // Enemies stand at x = 2, 4 and 6 with areas one unit wide, so the areas do not overlap
        // and a tap on one centre means one enemy.
        for (int n = 1; n <= enemies; ++n) enemy(arena, n, 10, 0, {2.0f * static_cast<float>(n), 0, 0});
        node("StandartButtons", arena)->set_active(false);
        node("BludFon", root, true);
        node("FightTheme", root);
        // The depth of -3 differs from that of the enemies, so a marker that copied the whole
        // position of a line would be noticed.
        if (focus) node("FightFocus", root)->set_local_position({0, 0, -3});
        start = node("StartPanel", root);
        start->set_active(false);
        root->get_component<FightSystem>()->StartPanel = start;
        return root;
    }

    // For tests that need no changes before the start. A test that sets MaxHP, a label or the like
    // calls fight() and does these steps itself.
    engine::Object* started_fight(int enemies, bool focus = true) {
        engine::Object* f = fight(enemies, focus);
        f->set_active(true);
        f->get_component<FightSystem>()->StartFight();
        return f;
    }

    // The index is a place in the current list, so it can shift once an enemy has left through
    // FightExit(). An index outside the list throws instead of reading past the end.
    static Fighter* fighter(int index) { return FightSystem::Fighters.at(static_cast<std::size_t>(index)).get(); }

    // A trigger set since the last clear; the test controller never consumes one.
    static bool triggered(engine::Object* o, const char* name) {
        // A missing object, a missing animator and an unknown parameter all read as not set, so a
        // false result alone does not prove that the node exists.
        auto* a = o ? o->get_component<engine::Animator>() : nullptr;
        auto p = a ? a->find_parameter(name) : std::nullopt;
        return p && p->b;
    }
    static int integer(engine::Object* o, const char* name) {
        auto* a = o ? o->get_component<engine::Animator>() : nullptr;
        // The value for a missing object or animator lies outside what the tests expect, so a
        // missing node fails a comparison instead of passing as 0.
        return a ? a->get_integer(name) : -999;
    }
    static void clear_triggers(engine::Object* o) {
        auto* a = o ? o->get_component<engine::Animator>() : nullptr;
        if (!a) return;
        // This repeats the trigger names of the controller in SetUp(). A trigger added there but
        // not here would stay set from one step of a test to the next. The integers and the bool
        // are left as they are.
        for (const char* t : {"Plus", "Damage", "Die", "End", "Damage_1", "Damage_2", "Damage_3", "EndDamage",
                              "Attak", "Miss", "Loss", "Win", "Lose", "Revitalization"})
            a->reset_trigger(t);
    }
    engine::Object* player_line() const { return arena->find_child("PlayerHP"); }
    std::string hp_text() const { return player_line()->find_child("Canvas/TextHP")->get_component<engine::TextLabel>()->text; }
    // The horizontal scale of "LineHP" is the bar's width: 36 when full, so 3.6 for each of 10 hit
    // points.
    static float line_width(engine::Object* line) { return line->find_child("LineHP")->local_scale().x; }

    // Destroyed this frame, or already out of the tree.
    static bool gone(engine::Object* parent, const char* child) {
        engine::Object* o = parent->find_child(child);
        return !o || o->destroyed();
    }

    static bool warned(const std::string& part) {
        for (const auto& l : engine::log::captured())
            if (l.level == engine::log::Level::warning && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    // The day and the camera are filled by SetUp(), the other three by fight(). A second call of
    // fight() overwrites them, so a loop has to destroy the old root first.
    engine::Object* day = nullptr;
    engine::Object* camera = nullptr;
    engine::Object* root = nullptr;
    engine::Object* arena = nullptr;
    engine::Object* start = nullptr;
};

}  // namespace fight_test
