#pragma once
// Days built in code for the story tests: day templates named "Day_<n>" with a camera ("Canvas" with
// the inventory and pause buttons, "Fon") and rooms, a loader, and the day-number scene template.
#include <string>
#include <vector>

#include "character/character_scene.h"
#include "engine/draw/camera.h"
#include "rooms/Kamera.h"
#include "rooms/Space.h"
#include "story/DEComponents.h"
#include "story/Day.h"
#include "story/DaySystem.h"
#include "story/Loader.h"
#include "story/SaveStar.h"

namespace story_test {

class DayScene : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        // The base's room is not needed: days bring their own.
        scene.destroy(room);
        scene.flush_destroyed();
        room = nullptr;
        for (int d = 0; d < 10; ++d) {
            engine::Sprite s;
            s.name = "digits:" + std::to_string(d);
            engine::assets().add_sprite(s);
        }
    }

    static const engine::Sprite* digit(int d) { return engine::assets().sprite("digits:" + std::to_string(d)); }

    // A day template: "Camera" (child 0), then one room per name; the first is active and tagged
    // "Space", a name starting with "Cogi" is tagged "CogiSpace". Every room holds a "Character" and
    // the rooms named in `with_star` a save point.
    engine::Object* day_template(const std::string& name, const std::vector<std::string>& rooms,
                                 const std::vector<std::string>& with_star = {}) {
        engine::Object* day = scene.create_template_object(name);
        day->set_tag("Day");
        day->add_component<Day>();
        engine::Object* camera = scene.create_template_object("Camera", day);
        camera->add_component<engine::Camera>();
        camera->add_component<Kamera>();
        engine::Object* canvas = scene.create_template_object("Canvas", camera);
        scene.create_template_object("InventarButton", canvas)->add_component<engine::Animator>();
        scene.create_template_object("PouseButton", canvas)->add_component<engine::Animator>();
        scene.create_template_object("Fon", camera);
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            engine::Object* r = scene.create_template_object(rooms[i], day);
            r->set_tag(rooms[i].rfind("Cogi", 0) == 0 ? "CogiSpace" : "Space");
            r->add_component<Space>();
            r->set_active(i == 0);
            engine::Object* ch = scene.create_template_object("Character", r);
            ch->add_component<Character>();
            for (const std::string& s : with_star) {
                if (s != rooms[i]) continue;
                engine::Object* star = scene.create_template_object("Star", r);
                star->set_tag("SaveStar");
                star->add_component<SaveStar>();
                star->add_component<engine::Animator>();
            }
        }
        return day;
    }

    // The day-number scene: child 0 / "DayIndex" / two digit renderers, the second inactive.
    engine::Object* day_index_scene() {
        engine::Object* s = scene.create_template_object("DayIndexSceneTemplate");
        auto* system = s->add_component<DaySystem>();
        for (int d = 0; d < 10; ++d) system->NumSprites.push_back(digit(d));
        engine::Object* panel = scene.create_template_object("Panel", s);
        engine::Object* index = scene.create_template_object("DayIndex", panel);
        scene.create_template_object("Ones", index)->add_component<engine::SpriteRenderer>();
        engine::Object* second = scene.create_template_object("Second", index);
        second->add_component<engine::SpriteRenderer>();
        second->set_active(false);
        return s;
    }

    engine::Object* loader(const std::vector<engine::Object*>& days, bool restart = false,
                           const std::string& controller = "") {
        engine::Object* o = scene.create_object("Loader", nullptr, false);
        auto* l = o->add_component<Loader>();
        for (engine::Object* d : days) l->Days.push_back(d);
        l->RestartGame = restart;
        o->add_component<engine::Animator>()->controller = controller;
        o->set_active(true);
        return o;
    }

    static engine::Object* active_day() { return engine::find_with_tag("Day"); }
    static engine::Object* active_room() { return engine::find_with_tag("Space"); }
    static bool logged(const std::string& text) { return engine::log::find(text); }
};

}  // namespace story_test
