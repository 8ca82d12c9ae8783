/*
 * Gives each test a fresh engine context and scene, lets it lay a floor and place a character, and
 * advances time in fixed frames. SetUp fills the libraries and builds the room, floor lays tiles
 * and refreshes the map's grid, and make_character adds the character, whose state is read back
 * through static members of Character and ChSprite. So a test lays its floor first, makes the
 * character next and runs a frame before it steers or measures.
 */
#pragma once
// A room built in code for the character tests: a map, lattice tiles, the character's object tree with
// its animator, sprite and trigger areas, and frames stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_classes.h"
#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/areas/area_world.h"
#include "engine/content/assets.h"
#include "engine/areas/box_area.h"
#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/services/key_value_store.h"
#include "engine/core/log.h"
#include "engine/areas/pointer_router.h"
#include "engine/core/random.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/core/time.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/Platform.h"

namespace character_test {

constexpr float kFrame = 0.05f;  // 0.4 s per step is exactly 8 frames

// Grid step (column, row) to room position, as the lattice lays tiles out.
inline engine::Vec2 lattice(int column, int row) {
    // A column goes half a unit right and up, a row half a unit right and down: (1, 0) lies at
    // (0.5, 0.5), (0, 1) at (0.5, -0.5) and (1, 1) at (1, 0).
    return {0.5f * static_cast<float>(column + row), 0.5f * static_cast<float>(column - row)};
}

class CharacterScene : public testing::Test {
protected:
    void SetUp() override {
        mindrooms::register_game_classes();
        engine::context().reset();
        add_animations();
        // The sprites are only names; sprite() puts the same prefix in front when make_character
        // looks them up.
        for (const char* name : {"sleep_up_0", "sleep_up_1", "sleep_up_2", "sleep_down_0", "sleep_down_1",
                                 "sleep_down_2", "go_up_0", "go_up_1", "go_down_0", "go_down_1"}) {
            engine::Sprite s;
            s.name = std::string("vera:") + name;
            engine::assets().add_sprite(s);
        }
        room = scene.create_object("Room");
        room->set_tag("Space");
        // Made inactive and switched on only when tag and component are in place, so Map does not
        // start on a half-built object; tile and make_character keep the same order.
        engine::Object* mapObject = scene.create_object("Map", room, false);
        mapObject->set_tag("Map");
        mapObject->add_component<Map>();
        mapObject->set_active(true);
    }

    void TearDown() override { engine::context().reset(); }

    const engine::Sprite* sprite(const std::string& frame) const {
        return engine::assets().sprite("vera:" + frame);
    }

    // A state per reaction, so a test sees which parameter fired.
    static void add_animations() {
        auto& lib = engine::animation_library();
        // All four states play this one clip, which has no events, so the animation calls no frame
        // method and only the state's name differs. ClimbUp and ClimbDown have no transition:
        // firing them leaves the state as it is.
        lib.add_clip("idle", {{"length", 1.0}}, "idle");
        lib.add_controller("test_character", engine::Json::parse(R"({
              "parameters": [
                {"name": "Move", "type": "bool"}, {"name": "Climb", "type": "bool"},
                {"name": "Damage", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                {"name": "ClimbUp", "type": "trigger"}, {"name": "ClimbDown", "type": "trigger"}],
              "states": [
                {"name": "Stand", "clip": "idle"}, {"name": "Walk", "clip": "idle"},
                {"name": "Hurt", "clip": "idle"}, {"name": "Dead", "clip": "idle"}],
              "transitions": [
                {"from": "any_state", "to": "Dead", "conditions": [["Die"]]},
                {"from": "any_state", "to": "Hurt", "conditions": [["Damage"]]},
                {"from": "Stand", "to": "Walk", "conditions": [["Move", "==", true]]},
                {"from": "Walk", "to": "Stand", "conditions": [["Move", "==", false]]}]
            })"),
                           "test_character");
        lib.link();
    }

    engine::Object* tile(int column, int row, engine::Object* parent = nullptr) {
        // tile_at rebuilds this name and looks for it under the room.
        engine::Object* t = scene.create_object("Tile_" + std::to_string(column) + "_" + std::to_string(row),
                                                parent ? parent : room, false);
        t->set_tag("Platform");
        t->set_local_position(lattice(column, row));
        t->add_component<Platform>();
        auto* area = t->add_component<engine::BoxArea>();
        area->set_size({0.6f, 0.6f});
        t->set_active(true);
        return t;
    }

    // Tiles for every '#' of the rows (row 0 first, one character per column), then the grid.
    void floor(const std::vector<std::string>& rows) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                // Any other character leaves a hole: a row "#.#" makes Tile_0_0 and Tile_2_0 and
                // nothing between them.
                if (rows[r][c] == '#') tiles_.push_back(tile(c, r));
            }
        }
        // The grid is refreshed once, after the last tile; a test that moves things by hand
        // afterwards must call this again.
        Map::UpdateMap();
    }

    engine::Object* tile_at(int column, int row) const {
        return room->find_child("Tile_" + std::to_string(column) + "_" + std::to_string(row));
    }

    // "Character" / "ChComponents" (animator) / "ChSprite" (renderer) / "SayPos", and the trigger areas
    // tagged "Player" (on the character) and "PlayerSprite" (on the sprite).
    engine::Object* make_character(int column, int row, bool up = false, bool right = true) {
        // Stays inactive until its tree is whole, so that Character starts with its children,
        // sprite lists and start direction already there.
        engine::Object* ch = scene.create_object("Vera", room, false);
        ch->set_local_position(lattice(column, row));
        auto* behaviour = ch->add_component<Character>();
        behaviour->startUpDimention = up;
        behaviour->startRightDimention = right;
        // Must be the first child, since it is looked up as child 0; Feet therefore comes later.
        engine::Object* comp = scene.create_object("ChComponents", ch);
        auto* chc = comp->add_component<ChComponents>();
        chc->spritsSleepUp = {sprite("sleep_up_0"), sprite("sleep_up_1"), sprite("sleep_up_2")};
        chc->spritsSleepDown = {sprite("sleep_down_0"), sprite("sleep_down_1"), sprite("sleep_down_2")};
        chc->spritsGoUp = {sprite("go_up_0"), sprite("go_up_1")};
        chc->spritsGoDown = {sprite("go_down_0"), sprite("go_down_1")};
        comp->add_component<engine::Animator>()->controller = "test_character";
        engine::Object* spr = scene.create_object("ChSprite", comp);
        // The rest position: a finished glide puts the sprite back at exactly (0, 0, -10).
        spr->set_local_position({0, 0, -10});
        spr->add_component<engine::SpriteRenderer>();
        spr->add_component<ChSprite>();
        auto* spriteArea = spr->add_component<engine::BoxArea>();
        spriteArea->set_size({0.1f, 0.1f});
        spriteArea->set_clickable(false);
        spr->set_tag("PlayerSprite");
        engine::Object* say = scene.create_object("SayPos", spr);
        say->set_local_position({0.3f, 1.2f, 0});
        engine::Object* feet = scene.create_object("Feet", ch);
        feet->set_tag("Player");
        auto* feetArea = feet->add_component<engine::BoxArea>();
        feetArea->set_size({0.2f, 0.2f});
        feetArea->set_clickable(false);
        ch->set_active(true);
        return ch;
    }

    // Both helpers follow static pointers of the character classes, so they need a character that
    // has been made and started.
    static engine::Vec3 sprite_local() { return ChSprite::tran->local_position(); }
    static engine::Animator& animator() { return *Character::anim; }

    void frame(float seconds = kFrame) { engine::run_frame(scene, {seconds, {}}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tap(engine::Vec2 world) {
        engine::run_frame(
            scene, {kFrame, {{engine::PointerPhase::press, world}, {engine::PointerPhase::release, world}}});
    }
    // Frames until the sprite is home and no step is left (at most `limit`).
    int walk_until_still(int limit = 200) {
        int n = 0;
        // Only x is looked at, as the glide itself treats a sprite at x 0 as home. A Way that was
        // never set counts as empty. One step takes 8 frames, so the default limit covers 25
        // steps; a result equal to the limit can mean the walk never ended.
        while (n < limit && (sprite_local().x != 0 || (Character::Way && !Character::Way->empty()))) {
            frame();
            ++n;
        }
        return n;
    }

    engine::Scene scene;
    // The scene owns the room and the tiles; these pointers are good only until it is cleared, as
    // DemoRoomScene does before loading its own content.
    engine::Object* room = nullptr;
    std::vector<engine::Object*> tiles_;
};

}  // namespace character_test
