// The long press: held on the floor or on nothing it makes every tappable object of the character's
// room glow, walks nowhere and lets the lifted finger reach nobody; a short tap on the floor still walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/character_scene.h"
#include "world/EmptyFocus.h"
#include "world/HotspotReveal.h"

namespace {

using character_test::CharacterScene;
using character_test::kFrame;
using character_test::lattice;
using engine::PointerPhase;

// Plays presses frame by frame on a one-row floor and counts the glows that appear. SetUp puts the
// character on the first tile, a HotspotReveal with its glow template in the scene and one
// tappable plant beside the floor. The tests then call hold to press, wait and release, and read
// the outcome from glows, which looks for clones under the room, and from the static walk state in
// Character and Map. Further objects come from thing, whose two switches separate being clickable
// from answering a press.
class LongPress : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        floor({"####"});
        ch = make_character(0, 0);
        glow = scene.create_template_object("Glow");
        glow->add_component<engine::SpriteRenderer>();
        // Created inactive so that glowObj is set before the component becomes active.
        engine::Object* revealer = scene.create_object("Reveal", nullptr, false);
        reveal = revealer->add_component<HotspotReveal>();
        reveal->glowObj = glow;
        revealer->set_active(true);
        // Tappable: a plant beside the floor (any class that answers a press counts).
        plant = thing("Plant", {3.0f, 0.0f}, true, true);
        // One frame passes before the first press, so everything just switched on has been through
        // an update.
        frame();
    }

    // An object beside the floor with an optional click area and an optional tap behaviour.
    engine::Object* thing(const std::string& name, engine::Vec2 at, bool clickable, bool answers,
                          engine::Object* parent = nullptr) {
        // The object stays inactive until its area, sprite and optional behaviour are attached, so
        // it never runs half built.
        engine::Object* o = scene.create_object(name, parent ? parent : room, false);
        o->set_local_position({at.x, at.y, -1});
        auto* area = o->add_component<engine::BoxArea>();
        area->set_size({0.4f, 0.6f});
        area->set_clickable(clickable);
        o->add_component<engine::SpriteRenderer>();
        if (answers) o->add_component<EmptyFocus>();
        o->set_active(true);
        return o;
    }

    // Clones are recognised by name among the room's direct children; one placed deeper would not
    // be counted. Destroyed ones are skipped, since an object may still be listed after its
    // destruction was asked for.
    std::vector<engine::Object*> glows() const {
        std::vector<engine::Object*> out;
        for (engine::Object* c : room->children())
            if (c->name() == "Glow(Clone)" && !c->destroyed()) out.push_back(c);
        return out;
    }

    // Press, `held` frames with the finger still (or moved to `drift`), release.
    void hold(engine::Vec2 at, int held, engine::Vec2 drift = {}) {
        // Press and release each take a frame of their own, so a hold of 12 spans 14 frames in
        // all.
        engine::run_frame(scene, {kFrame, {{PointerPhase::press, at}}});
        for (int i = 0; i < held; ++i) {
            std::vector<engine::WorldPointerEvent> events;
            // The finger jumps by the whole drift in the first held frame and then rests there;
            // the release has to use the same shifted point.
            if (i == 0 && (drift.x != 0 || drift.y != 0)) events.push_back({PointerPhase::move, at + drift});
            engine::run_frame(scene, {kFrame, events});
        }
        engine::run_frame(scene, {kFrame, {{PointerPhase::release, at + drift}}});
    }

    engine::Object* ch = nullptr;
    engine::Object* glow = nullptr;
    engine::Object* plant = nullptr;
    HotspotReveal* reveal = nullptr;
};

TEST_F(LongPress, OnTheFloorOrOnNothingItGlowsAndNeverWalks) {
    // The first point lies on a floor tile, the second on empty space.
    for (engine::Vec2 at : {lattice(2, 0), engine::Vec2{-4, 3}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        hold(at, 12);
        // Both an unset Way and an empty one mean that no walk is planned.
        EXPECT_FALSE(Character::Way.has_value() && !Character::Way->empty()) << "no walk planned";
        EXPECT_FALSE(Map::Focus);
        EXPECT_EQ(engine::find_object("MoveMetka(Clone)"), nullptr) << "no move marker: it was no tap";
        // A walk that began late would show within these frames.
        frames(10);
        EXPECT_EQ(ch->local_position().xy(), lattice(0, 0));
        ASSERT_EQ(glows().size(), 1u);
        // The glows are removed and a frame is run, so the second point starts its count from
        // zero.
        for (engine::Object* g : glows()) scene.destroy(g);
        frame();
    }
}

TEST_F(LongPress, TheGlowCoversTheClickAreaOverWhatIsDrawn) {
    // A layer other than the default shows that the glow takes its layer from the plant's sprite.
    plant->get_component<engine::SpriteRenderer>()->sorting_layer = "Mental";
    hold(lattice(1, 0), 12);
    ASSERT_EQ(glows().size(), 1u);
    engine::Object* g = glows()[0];
    EXPECT_NEAR(g->position().x, room->position().x + 3.0f, 1e-4);
    EXPECT_NEAR(g->position().y, room->position().y, 1e-4);
    // The glow is a quarter larger than the click area: 0.4 wide gives 0.5, and 0.6 high gives
    // 0.75.
    EXPECT_NEAR(g->local_scale().x, 0.4f * 1.25f, 1e-4) << "stretched over the area's width";
    EXPECT_NEAR(g->local_scale().y, 0.6f * 1.25f, 1e-4);
    auto* sprite = g->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sorting_layer, "Mental") << "on the layer the thing is drawn on";
    EXPECT_GT(sprite->order, 0);
}

TEST_F(LongPress, OnlyTappableThingsOfTheCharactersRoomGlow) {
    thing("Sign", {3.0f, 1.0f}, true, false);         // clickable but answers nothing
    thing("Glass", {3.0f, -1.0f}, false, true);       // answers, but nothing reaches it
    thing("Hidden", {4.0f, 0.0f}, true, true)->set_active(false);
    engine::Object* shelf = scene.create_object("Shelf", room);
    thing("Book", {4.0f, 1.0f}, true, true, shelf);  // deeper in the room counts
    // This room is not the character's, so an object that meets every other condition still has to
    // stay dark.
    engine::Object* other = scene.create_object("OtherRoom");
    thing("Far", {0.0f, 0.0f}, true, true, other);
    frame();
    const std::vector<engine::Object*> spots = HotspotReveal::Hotspots(*room);
    std::vector<std::string> names;
    for (engine::Object* o : spots) names.push_back(o->name());
    // Sorted because the order in which the spots are listed is no part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Book", "Plant"})) << "floor tiles never glow";
    // Reveal returns how many things it lit: the book and the plant.
    EXPECT_EQ(reveal->Reveal(), 2);
}

TEST_F(LongPress, ShortDriftingBusyOrOnAnObjectItIsNoLongPress) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        int held;
        engine::Vec2 drift;
        bool busy;
        bool tapped;  // taken as a tap: the walk's focus is set
    };
    // Each row departs from a successful long press in one respect: duration, movement, a busy
    // character or an object under the finger. The slide and the hold on the plant still count as
    // taps and set the focus, while the busy case sets nothing.
    const Case cases[] = {
        {"a quick tap on the floor walks", lattice(2, 0), 2, {}, false, true},
        {"a finger that slides away", lattice(2, 0), 12, {0.5f, 0}, false, true},
        {"held while a dialogue runs", engine::Vec2{-4, 3}, 12, {}, true, false},
        {"held on the plant: its own press", engine::Vec2{3.0f, 0.0f}, 12, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // An inactive character is how a running dialogue is represented here; it is set after
        // SetUp, which builds a new character.
        Character::isActive = !c.busy;
        // The points are relative to the room, so its position is added to get world coordinates.
        hold(room->position().xy() + c.at, c.held, c.drift);
        EXPECT_TRUE(glows().empty());
        EXPECT_EQ(static_cast<bool>(Map::Focus), c.tapped);
    }
}

}  // namespace
