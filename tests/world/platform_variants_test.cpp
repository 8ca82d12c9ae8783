// Appearing tiles entering and leaving the grid, pair pieces showing their joined platform, and a
// tile's centre child passing taps on to its tile.
#include <gtest/gtest.h>

#include <cmath>

#include "character/character_scene.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "world/ParaPlatform.h"
#include "world/PlatformActive.h"
#include "world/PlatformCustomCenter.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

// Builds a small floor from a text row, puts an appearing tile into its hole and reads the map
// grid back to see whether the tile's cell came or went. Tests call EndAppearance and
// StartDisappearance by hand where a clip would reach its grid event, so grid changes can be
// checked without playing an animation. Cell codes used below count walkable neighbours, with 9
// standing for a tile that has none.
class PlatformVariants : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        engine::animation_library().add_controller("appearing", engine::Json::parse(R"({
              "parameters": [{"name": "Visible", "type": "trigger"}, {"name": "Invisible", "type": "trigger"}],
              "states": [{"name": "Hidden", "clip": "idle"}, {"name": "Shown", "clip": "idle"}],
              "transitions": [{"from": "any_state", "to": "Shown", "conditions": [["Visible"]]},
                              {"from": "any_state", "to": "Hidden", "conditions": [["Invisible"]]}]
            })"),
                                                     "appearing");
        engine::animation_library().link();
    }
    // Takes column and row in the room's own coordinates, so the same call works wherever the room
    // stands. IndexInMap yields floats, hence nearbyint before the cast, which would otherwise cut
    // 2.9999 down to 2. The grid is indexed row first, y then x. A grid must exist and hold the
    // cell, as nothing is checked here.
    int code(int column, int row) const {
        engine::Vec2 c = Map::IndexInMap(lattice(column, row));
        return (*Map::arrMap)[static_cast<int>(std::nearbyint(c.y))][static_cast<int>(std::nearbyint(c.x))];
    }
    // The object stays inactive until Active, the controller and the position are set, so the tile
    // starts up with its final values. Call it after floor() when the tile has to meet an existing
    // grid.
    engine::Object* appearing(int column, int row, bool active) {
        engine::Object* o = scene.create_object("Appearing", room, false);
        o->set_tag("PlatformActive");
        o->set_local_position(lattice(column, row));
        o->add_component<PlatformActive>()->Active = active;
        o->add_component<engine::Animator>()->controller = "appearing";
        o->set_active(true);
        return o;
    }
};

// A corridor (0..2, 0) with a lone tile at (4, 0); the appearing tile fills the hole at (3, 0).
TEST_F(PlatformVariants, AnAppearingTileJoinsTheGridAtItsAppearanceAndLeavesItAtItsDisappearance) {
    struct Case {
        const char* name;
        engine::Vec3 roomAt;
        bool activeFromStart;
    };
    for (Case c : {Case{"room at the origin", {0, 0, 0}, false},
                   Case{"room away from the origin", {-2.25f, -1.1f, 0}, false},
                   Case{"there from the start, room away", {3.5f, 0.5f, 0}, true}}) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so every case closes the previous scene and opens a
        // fresh one. The order keeps the calls paired, with gtest's own TearDown closing the last
        // case.
        TearDown();
        SetUp();
        room->set_local_position(c.roomAt);
        floor({"###.#"});
        make_character(0, 0);
        engine::Object* tile = appearing(3, 0, c.activeFromStart);
        // Checked before the first frame, while the hole still separates the tiles: (2, 0) has
        // just (1, 0) beside it and (4, 0) has nobody.
        ASSERT_EQ(code(2, 0), 1);
        ASSERT_EQ(code(4, 0), 9);
        frame();
        auto* p = tile->get_component<PlatformActive>();
        EXPECT_EQ(tile->get_component<engine::Animator>()->current_state(), c.activeFromStart ? "Shown" : "Hidden");
        // A tile that starts active is in the grid after the first frame without any event. The
        // others need EndAppearance, which adds the cell here although Active is still false: the
        // cell follows the event, not the flag.
        if (!c.activeFromStart) {
            EXPECT_EQ(code(3, 0), 0) << "absent until it has appeared";
            p->EndAppearance();
        }
        EXPECT_EQ(code(3, 0), 2);
        EXPECT_EQ(code(2, 0), 2) << "the corridor's end gains a neighbour";
        EXPECT_EQ(code(4, 0), 1) << "the lone tile is no longer alone";

        // Drops what was logged so far, so the map dump found below must come from
        // StartDisappearance.
        engine::log::clear_capture();
        p->StartDisappearance();
        EXPECT_EQ(code(3, 0), 0);
        EXPECT_EQ(code(2, 0), 1);
        EXPECT_EQ(code(4, 0), 9) << "alone again";
        std::size_t at = 0;
        // The index of the header is kept in at, so that its text can be compared exactly and END
        // MAP is searched from there on, proving that it follows the header.
        ASSERT_TRUE(engine::log::find("6) MAP IS:", 0, &at));
        EXPECT_EQ(engine::log::captured()[at].text, "6) MAP IS:");
        EXPECT_TRUE(engine::log::find("END MAP", at));
    }
}

TEST_F(PlatformVariants, AWayLeadsOverAnAppearedTileInARoomAwayFromTheOrigin) {
    const engine::Vec3 offset{-2.25f, -1.1f, 0};
    room->set_local_position(offset);
    floor({"###.#"});
    engine::Object* ch = make_character(0, 0);
    engine::Object* tile = appearing(3, 0, false);
    frame();
    // Taps are in world coordinates, so the room's offset is added, while the character's position
    // is compared in room coordinates without it. Column 4 can be reached only across column 3, so
    // the character has to stay put rather than walk part of the way.
    tap(lattice(4, 0) + offset.xy());
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(0, 0)) << "no way before the tile appears";

    tile->get_component<PlatformActive>()->EndAppearance();
    // The same tap again: the added cell is the one thing that has changed, so the walk now
    // succeeds because of it.
    tap(lattice(4, 0) + offset.xy());
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(4, 0));
}

// A rebuild (a room change, a loaded save) reads the floor anew: the cell of a tile that has appeared
// stays, one that has sunk or not yet risen stays away. Leaving the room cuts a clip short, so coming
// back settles a tile where its switch left it.
TEST_F(PlatformVariants, ARebuildKeepsWhatAppearingTilesAddedInARoomAwayFromTheOrigin) {
    enum class Rebuild { grid, room_again };
    // The walkable field is the expected result. A grid rebuild goes by what the grid events have
    // done, re-entering the room by Active. A tile switched on whose clip was cut short is
    // therefore absent after a grid rebuild but present after the room is entered again.
    struct Case {
        const char* name;
        bool activeFromStart;
        int switches;  // presses of a floor button before the rebuild
        bool clipsRan;  // the appearance or disappearance clip reached its grid event
        Rebuild rebuild;
        bool walkable;
    };
    const Case cases[] = {
        {"there from the start, grid rebuilt", true, 0, true, Rebuild::grid, true},
        {"there from the start, room left and entered", true, 0, true, Rebuild::room_again, true},
        {"risen, grid rebuilt", false, 1, true, Rebuild::grid, true},
        {"risen, room left and entered", false, 1, true, Rebuild::room_again, true},
        {"risen and sunk, grid rebuilt", false, 2, true, Rebuild::grid, false},
        {"sunk from the start, room left and entered", true, 1, true, Rebuild::room_again, false},
        {"still rising, grid rebuilt", false, 1, false, Rebuild::grid, false},
        {"still rising when the room was left", false, 1, false, Rebuild::room_again, true},
        {"still sinking when the room was left", true, 1, false, Rebuild::room_again, false},
        {"never risen, room left and entered", false, 0, true, Rebuild::room_again, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        room->set_local_position({-2.25f, -1.1f, 0});
        floor({"###.#"});
        make_character(0, 0);
        engine::Object* tile = appearing(3, 0, c.activeFromStart);
        frame();
        auto* p = tile->get_component<PlatformActive>();
        for (int i = 0; i < c.switches; ++i) {
            // Flips the flag as a button press would, then sends the matching grid event unless
            // the clip was cut short. Two presses from an inactive start give Active true with
            // EndAppearance, then Active false with StartDisappearance, leaving the cell empty.
            p->Active = !p->Active;
            if (!c.clipsRan) continue;
            if (p->Active) {
                p->EndAppearance();
            } else {
                p->StartDisappearance();
            }
        }
        if (c.rebuild == Rebuild::room_again) {
            room->set_active(false);
            room->set_active(true);
        }
        // Runs for both kinds of rebuild, so the room cases differ from the grid cases just by the
        // room having been switched off and on.
        Map::UpdateMap();
        frame();
        EXPECT_EQ(code(3, 0), c.walkable ? 2 : 0);
        EXPECT_EQ(code(2, 0), c.walkable ? 2 : 1);
        EXPECT_EQ(code(4, 0), c.walkable ? 1 : 9);
        // After a plain grid rebuild a clip may still be under way, with Active already true and
        // the cell still missing, so animator state and walkability need not agree. Re-entry
        // settles both.
        if (c.rebuild == Rebuild::room_again) {
            EXPECT_EQ(tile->get_component<engine::Animator>()->current_state(), c.walkable ? "Shown" : "Hidden");
        }
        // The tile's own grid events after the rebuild do not count it twice.
        if (c.walkable) {
            p->EndAppearance();
        } else {
            p->StartDisappearance();
        }
        // With (1, 0) and (3, 0) beside it the code of (2, 0) is 2, and with (1, 0) alone it is 1.
        // A repeated event that added or subtracted again would shift these numbers.
        EXPECT_EQ(code(2, 0), c.walkable ? 2 : 1);
    }
}

TEST_F(PlatformVariants, GridChangesWithoutAGridOrAtItsEdgeAreIgnored) {
    engine::Object* tile = appearing(0, 0, false);
    frame();
    // With the grid gone arrMap is empty, so both events must return without reading it, and must
    // not create a new one.
    Map::ClearMap();
    tile->get_component<PlatformActive>()->EndAppearance();
    tile->get_component<PlatformActive>()->StartDisappearance();
    EXPECT_FALSE(Map::arrMap.has_value());

    floor({"##"});
    // A copy of the whole grid, so a stray write to any cell shows, not just one near the tile.
    // Column 9 is far beyond the two floor columns.
    Map::Grid before = *Map::arrMap;
    engine::Object* far = appearing(9, 0, false);
    far->get_component<PlatformActive>()->EndAppearance();
    EXPECT_EQ(*Map::arrMap, before) << "outside the grid";
}

class PairPieces : public PlatformVariants {
protected:
    // Areas are 0.4 wide, so two pieces on one row overlap when their x positions differ by less
    // than 0.4. They are not clickable, which keeps them out of taps while overlaps still count.
    engine::Object* piece(const char* name, engine::Vec3 at, const char* tag) {
        engine::Object* o = scene.create_object(name, room, false);
        o->set_tag(tag);
        o->set_local_position(at);
        auto* area = o->add_component<engine::BoxArea>();
        area->set_size({0.4f, 0.4f});
        area->set_clickable(false);
        o->set_active(true);
        return o;
    }
};

TEST_F(PairPieces, AnotherPieceShowsTheJoinedPlatformAtTheReceivingPieceWhileTheyOverlap) {
    engine::Object* sum = scene.create_object("Joined", room, false);
    sum->set_active(false);
    engine::Object* a = piece("PieceA", {1, 0, 0}, "ParaPlatform");
    a->add_component<ParaPlatform>()->SumPlatform = sum;
    // This piece has the tag but no ParaPlatform component, so the reaction can come only from the
    // first piece. Its z of -1 shows that depth does not keep areas from overlapping.
    engine::Object* b = piece("PieceB", {3, 0, -1}, "ParaPlatform");
    frame();
    EXPECT_FALSE(sum->active_self());

    engine::log::clear_capture();
    // Now 0.2 apart, inside the 0.4 width, and a single frame is enough for the overlap to be
    // noticed.
    b->set_local_position({1.2f, 0, -1});
    frame();
    EXPECT_TRUE(sum->active_self());
    EXPECT_EQ(sum->position(), a->position()) << "at the receiving piece, not where the other came from";
    EXPECT_TRUE(engine::log::find("P0"));
    EXPECT_TRUE(engine::log::find("Activate"));

    engine::log::clear_capture();
    // Two units apart again. The joined platform has to vanish in the next frame, without the
    // pieces being told anything.
    b->set_local_position({3, 0, -1});
    frame();
    EXPECT_FALSE(sum->active_self());
    EXPECT_TRUE(engine::log::find("DActivate"));
}

TEST_F(PairPieces, OtherAreasAndAPieceWithoutItsPlatformOnlyLog) {
    engine::Object* sum = scene.create_object("Joined", room, false);
    sum->set_active(false);
    engine::Object* a = piece("PieceA", {1, 0, 0}, "ParaPlatform");
    a->add_component<ParaPlatform>()->SumPlatform = sum;
    engine::Object* lone = piece("Lone", {5, 0, 0}, "ParaPlatform");
    // SumPlatform is left unset, so an overlap with a proper pair piece must get by without a
    // platform to switch on.
    lone->add_component<ParaPlatform>();
    engine::Object* feet = piece("Feet", {3, 0, 0}, "Player");
    frame();

    engine::log::clear_capture();
    feet->set_local_position({1, 0, 0});
    frame();
    EXPECT_FALSE(sum->active_self()) << "only a pair piece joins";
    EXPECT_TRUE(engine::log::find("P0"));
    EXPECT_FALSE(engine::log::find("Activate"));

    engine::log::clear_capture();
    // Created already overlapping, 0.1 from the lone piece, so the contact must be noticed without
    // any movement.
    piece("PieceB", {5.1f, 0, 0}, "ParaPlatform");
    frame();
    EXPECT_TRUE(engine::log::find("P0"));
    EXPECT_FALSE(engine::log::find("Activate")) << "no platform to show";
}

TEST_F(PlatformVariants, ATapOnATilesCentreChildIsATapOnTheTileAndIgnoredWhileInactive) {
    floor({"###"});
    engine::Object* ch = make_character(0, 0);
    engine::Object* centre = scene.create_object("CustomCenter", tile_at(2, 0), false);
    centre->set_local_position({0, 0.1f, -1});
    centre->add_component<PlatformCustomCenter>();
    centre->add_component<engine::BoxArea>()->set_size({0.3f, 0.3f});
    centre->set_active(true);
    frame();

    Character::isActive = false;
    tap(centre->position().xy());
    // A fixed number of frames gives a wrongly started walk time to show itself before the
    // position is compared.
    frames(20);
    EXPECT_EQ(ch->local_position().xy(), lattice(0, 0)) << "ignored, as for the tile";

    Character::isActive = true;
    tap(centre->position().xy());
    // Focus must hold the tile, not the child that was hit. It is read before the walk, straight
    // after the tap.
    EXPECT_EQ(Map::Focus, tile_at(2, 0)->ref());
    walk_until_still();
    EXPECT_EQ(Character::PosInMap, Map::IndexInMap(lattice(2, 0)));
}

}  // namespace
