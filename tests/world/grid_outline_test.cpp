// The walking grid in the debug overlay: one diamond per walkable cell, drawn where its tile stands,
// with the character's cell over the character, in a room away from the world origin.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "engine/draw/debug_outlines.h"

namespace {

using character_test::lattice;

class GridOutline : public character_test::CharacterScene {
protected:
    static engine::Vec2 centre(const engine::DebugShape& d) {
        engine::Vec2 sum;
        for (engine::Vec2 p : d.points) sum = sum + p;
        return sum * (1.0f / static_cast<float>(d.points.size()));
    }
    std::vector<engine::DebugShape> outlines() {
        std::vector<engine::DebugShape> out;
        engine::collect_debug_outlines(out);
        return out;
    }
};

TEST_F(GridOutline, EachWalkableCellIsOutlinedOnItsTileAndTheCharactersCellOnTheCharacter) {
    room->set_local_position({-3.25f, -0.75f, 0});
    floor({"####", "#.##", "####"});
    make_character(2, 2);
    const std::vector<engine::DebugShape> shapes = outlines();
    ASSERT_EQ(shapes.size(), tiles_.size() + 2) << "every tile, the character's cell and its target";
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        SCOPED_TRACE(tiles_[i]->name());
        bool found = false;
        for (std::size_t k = 0; k < tiles_.size(); ++k)
            found = found || (centre(shapes[k]) - tiles_[i]->position().xy()).sqr_length() < 1e-6f;
        EXPECT_TRUE(found) << "no cell outline on the tile";
    }
    const engine::Vec2 own = centre(shapes[tiles_.size()]);
    EXPECT_LT((own - Character::tran->position().xy()).sqr_length(), 1e-6f);
}

TEST_F(GridOutline, NothingWithoutAGrid) {
    EXPECT_TRUE(outlines().empty());
}

}  // namespace
