// Drawing collection keeps its own lists of what draws: they must give the scene's hierarchy order
// (equal draw keys fall back on it) through every change of the hierarchy, and only what is live.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/context.h"
#include "engine/core/engine_classes.h"
#include "engine/core/scene.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_collector.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_label.h"

namespace {

using engine::Object;

// Each test builds a hierarchy in the scene, collects it through drawn() and compares the texture
// ids, which stand for the objects.
class DrawCollection : public testing::Test {
protected:
    DrawCollection() {
        engine::register_engine_classes();
        engine::context().reset();
    }
    // The scene is emptied here, before the members go. They are destroyed in reverse order,
    // sprites ahead of scene, so renderers left in the scene would be pointing at sprites already
    // gone.
    ~DrawCollection() override {
        scene.clear();
        engine::context().reset();
    }

    // An object whose sprite draws with texture `id`, so the list tells who is who.
    Object* sprite(const std::string& name, int id, Object* parent = nullptr) {
        // Created inactive and switched on last, so the renderer already has its sprite when the
        // object becomes live.
        Object* o = scene.create_object(name, parent, false);
        sprites.push_back(engine::Sprite{});
        sprites.back().texture = id;
        o->add_component<engine::SpriteRenderer>()->sprite = &sprites.back();
        o->set_active(true);
        return o;
    }
    // Gives the ids as collected, before any sorting by draw keys. The same list is filled again
    // on each call, so what an earlier frame left in it would show up here.
    std::vector<int> drawn() {
        engine::collect_draw_list(scene, {}, list);
        std::vector<int> ids;
        for (const auto& s : list.sprites) ids.push_back(s.texture);
        return ids;
    }

    engine::Scene scene;
    // Renderers hold raw pointers to these elements. A deque keeps them valid while push_back adds
    // more; a vector could move them.
    std::deque<engine::Sprite> sprites;
    engine::DrawList list;
};

// The expected order is depth first: an object, then its children, then its next sibling. The
// steps build on one another, so each expected list depends on the changes before it.
TEST_F(DrawCollection, FollowsTheHierarchyOrderThroughEveryChange) {
    Object* a = sprite("A", 1);
    Object* b = sprite("B", 2);
    Object* b1 = sprite("B1", 3, b);
    Object* c = sprite("C", 4);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4}));

    // Activated late, drawn in its place rather than last.
    a->set_active(false);
    EXPECT_EQ(drawn(), (std::vector<int>{2, 3, 4}));
    a->set_active(true);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4}));

    // C becomes the first root, so 4 moves to the front and the rest keep their order.
    c->set_sibling_index(0);
    EXPECT_EQ(drawn(), (std::vector<int>{4, 1, 2, 3}));
    // B1 leaves B for A and is now drawn straight after A, ahead of B.
    b1->set_parent(a);
    EXPECT_EQ(drawn(), (std::vector<int>{4, 1, 3, 2}));
    // B has no child left by now, so the copy adds a single entry. It is given A's sprite, which
    // is why a second 1 appears in the list.
    Object* copy = scene.instantiate(b, a);
    copy->get_component<engine::SpriteRenderer>()->sprite = &sprites.front();
    EXPECT_EQ(drawn(), (std::vector<int>{4, 1, 3, 1, 2})) << "a copy under A, after A's first child";
    // Two sprites on one object draw in component order.
    auto* second = b->add_component<engine::SpriteRenderer>();
    // Index 3 is C's sprite, the fourth one made, so the closing 4 comes from B's second renderer
    // and not from C.
    second->sprite = &sprites[3];
    EXPECT_EQ(drawn(), (std::vector<int>{4, 1, 3, 1, 2, 4}));
}

// Covers three ways not to draw: a disabled component, a destroyed object and, for cameras, an
// inactive object.
TEST_F(DrawCollection, OnlyLiveRenderersDrawAndOnlyTheFirstLiveCameraGivesTheView) {
    Object* kept = sprite("Kept", 1);
    Object* off = sprite("Off", 2);
    Object* gone = sprite("Gone", 3);
    off->get_component<engine::SpriteRenderer>()->set_enabled(false);
    scene.destroy(gone);
    EXPECT_EQ(drawn(), (std::vector<int>{1})) << "a destroyed object draws no more, even before the frame ends";
    // Gone is really removed here, and its pointer must not be used afterwards. Switching Off back
    // on then shows that the lists still work after the removal.
    scene.flush_destroyed();
    off->get_component<engine::SpriteRenderer>()->set_enabled(true);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2}));

    Object* first = scene.create_object("FirstCamera");
    first->set_local_position({5, 6, 0});
    first->add_component<engine::Camera>()->ortho_size = 3;
    Object* second = scene.create_object("SecondCamera");
    second->add_component<engine::Camera>()->ortho_size = 9;
    // Called for the camera it leaves in the list; the returned ids do not matter here.
    drawn();
    EXPECT_EQ(list.camera.ortho_size, 3);
    EXPECT_EQ(list.camera.center, (engine::Vec2{5, 6}));
    // With the first camera's object inactive the view passes to the second, so the size goes from
    // 3 to 9.
    first->set_active(false);
    drawn();
    EXPECT_EQ(list.camera.ortho_size, 9);
    (void)kept;
}

TEST_F(DrawCollection, TextsTakeTheLayerOfTheNearestCanvasAndEmptyOnesDrawNothing) {
    // A layer's number is its place in this list: Default 0, UI 1, Top 2.
    engine::set_sorting_layers({"Default", "UI", "Top"});
    Object* panel = scene.create_object("Panel");
    panel->add_component<engine::Canvas>()->sorting_layer = "UI";
    Object* inner = scene.create_object("Inner", panel);
    inner->add_component<engine::Canvas>()->sorting_layer = "Top";
    Object* label = scene.create_object("Label", inner);
    label->add_component<engine::TextLabel>()->text = "Привет";
    // Outer sits directly under Panel and so gets UI, while Label takes Top from Inner although
    // Panel's canvas is also above it.
    Object* outer = scene.create_object("Outer", panel);
    auto* outer_text = outer->add_component<engine::TextLabel>();
    outer_text->text = "long text that fills a buffer well past the short-string size";
    // This label is given no text and must add no entry, hence two texts below and not three.
    scene.create_object("Empty", panel)->add_component<engine::TextLabel>();
    drawn();
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_EQ(list.texts[0].utf8, "Привет");
    EXPECT_EQ(list.texts[0].layer, 2);
    EXPECT_EQ(list.texts[1].layer, 1);
    // Reused entries carry nothing of last frame's text.
    outer_text->text = "short";
    // With Label hidden, Outer's text moves into entry 0, which held another text on layer 2 in
    // the last frame. Both its text and its layer must be replaced.
    label->set_active(false);
    drawn();
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].utf8, "short");
    EXPECT_EQ(list.texts[0].layer, 1);
}

}  // namespace
