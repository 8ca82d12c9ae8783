// Taps on the demo's floor: every point of a tile's diamond reaches that tile, with no strip between
// tiles that takes no tap and no tile answering for its neighbour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game_session.h"
#include "app/monkey.h"
#include "engine/core/context.h"
#include "engine/areas/pointer_router.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"

namespace {

TEST(DemoFloor, EveryPointOfATilesDiamondTapsThatTile) {
    engine::log::set_echo(false);
    mindrooms::SessionOptions options;
    options.content = DEMO_CONTENT;
    options.headless = true;
    std::string error;
    auto session = mindrooms::GameSession::create(options, &error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(mindrooms::play_from_main_menu(*session));
    // The first day comes in through the loader's fade and the opening cut scene, which takes taps
    // until it has gone.
    for (int i = 0; i < 400 && (session->scene().find_all_with_tag("Platform").empty() || session->scene().find("Begin"));
         ++i)
        session->frame({}, 1.0f / 60.0f);

    const auto tiles = session->scene().find_all_with_tag("Platform");
    ASSERT_FALSE(tiles.empty());
    // Points on a grid along the diamond's own axes (a = dx + dy, b = dy - dx, each within ±0.5),
    // up to just short of its edges, where the old ±0.45 areas left a strip with nothing under it.
    constexpr int steps = 8;
    constexpr float reach = 0.49f;
    int checked = 0;
    for (engine::Object* tile : tiles) {
        const engine::Vec2 centre = tile->position().xy();
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; j <= steps; ++j) {
                const float a = -reach + 2 * reach * float(i) / steps;
                const float b = -reach + 2 * reach * float(j) / steps;
                const engine::Vec2 at = centre + engine::Vec2{(a - b) / 2, (a + b) / 2};
                engine::Object* hit = engine::PointerRouter::object_at(at);
                // A prop drawn over the floor may take the tap first; another tile or nothing may not.
                if (hit && hit->tag() != "Platform") continue;
                ASSERT_EQ(hit, tile) << "tap at (" << at.x << ", " << at.y << ") on " << tile->path() << " reached "
                                     << (hit ? hit->path() : std::string("nothing"));
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, int(tiles.size()) * 70) << "most points of each tile are floor, not props";
    session.reset();
    engine::context().reset();
}

}  // namespace
