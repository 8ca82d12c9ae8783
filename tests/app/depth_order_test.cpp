// Drawing order in the demo's bedroom: the tall pot on Tile_4_2 and Vera sort by where they stand,
// so she is hidden behind it from behind and drawn over it in front, walking there by taps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_session.h"
#include "app/monkey.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/render_device.h"
#include "engine/services/key_value_store.h"
#include "world/Character.h"

namespace {

class DemoDepth : public testing::Test {
protected:
    void SetUp() override {
        engine::context().reset();
        mindrooms::SessionOptions options;
        options.content = DEMO_CONTENT;
        options.headless = true;
        std::string error;
        session = mindrooms::GameSession::create(options, &error);
        ASSERT_NE(session, nullptr) << error;
        ASSERT_TRUE(mindrooms::play_from_main_menu(*session));
        // Until Vera is out of bed and the player has control.
        for (int i = 0; i < 300 && !Character::isActive; ++i) run(1);
    }
    void TearDown() override {
        session.reset();
        engine::context().reset();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) session->frame({}, 1.0f / 60.0f);
    }
    engine::Object& find(const std::string& path) {
        engine::Object* o = session->scene().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Taps the tile as a player would, on its side away from the pot (the pot hides the rest of the
    // tiles behind it), and lets her walk there.
    void walk_to(const std::string& tile, engine::Vec2 pot) {
        const engine::Vec2 centre = find("Day_1/Bedroom/Floor/" + tile).position().xy();
        const engine::Vec2 at = centre + engine::Vec2{centre.x > pot.x ? 0.35f : -0.35f, 0};
        session->frame({{engine::PointerPhase::press, at}, {engine::PointerPhase::release, at}}, 1.0f / 60.0f);
        run(8 * 60);
    }
    // Where the sprite drawn at the object's pivot falls in the last frame's drawing order.
    std::optional<std::size_t> drawn_at(const engine::Object& o) {
        const auto& device = dynamic_cast<const engine::NullRenderDevice&>(session->render());
        const engine::DrawList& list = device.last_list();
        const std::vector<engine::DrawRef> order = engine::draw_order(list);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i].kind != engine::DrawRef::Kind::sprite) continue;
            const engine::SpriteDraw& s = list.sprites[std::size_t(order[i].index)];
            if (engine::Vec3{s.x, s.y, s.z} == o.position()) return i;
        }
        return std::nullopt;
    }

    std::unique_ptr<mindrooms::GameSession> session;
};

TEST_F(DemoDepth, TheTallPotCoversHerBehindItAndNotInFrontOfIt) {
    const engine::Object& pot = find("Day_1/Bedroom/Floor/Tile_4_2/TallPot");
    const engine::Object& vera = find("Day_1/Bedroom/Character/ChComponents/ChSprite");
    struct Case {
        const char* tile;
        bool behind_pot;
    };
    // Tile_5_2 and Tile_4_1 lie one step behind the pot's tile, Tile_4_3 and Tile_3_2 one step in front.
    for (const Case c : {Case{"Tile_5_2", true}, Case{"Tile_4_3", false}, Case{"Tile_4_1", true}, Case{"Tile_3_2", false}}) {
        SCOPED_TRACE(c.tile);
        walk_to(c.tile, pot.position().xy());
        ASSERT_EQ(vera.position().xy(), find(std::string("Day_1/Bedroom/Floor/") + c.tile).position().xy())
            << "she stands on the tile";
        const auto vera_at = drawn_at(vera), pot_at = drawn_at(pot);
        ASSERT_TRUE(vera_at && pot_at);
        EXPECT_EQ(*vera_at < *pot_at, c.behind_pot) << "Vera drawn " << *vera_at << ", the pot " << *pot_at;
    }
}

}  // namespace
