// World placement is cached: every way an object or one of its ancestors can move, turn, scale or
// change parent must reach the descendants' world figures, which must be the very floats the
// placement gives worked out from scratch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/context.h"
#include "engine/core/scene.h"

namespace {

using engine::Object;
using engine::Placement;
using engine::Vec3;

// From scratch, the way the placement is defined: the local placements multiplied from the object up.
Placement local_of(const Object& o) {
    // The copy has no parent, so its world placement is just the local one, worked out on an
    // object that was made a moment ago and has no older cached figure to lean on.
    Object& bare = *o.scene().create_object("bare", nullptr, false);
    bare.set_local_position(o.local_position());
    bare.set_local_rotation(o.local_rotation());
    bare.set_local_scale(o.local_scale());
    Placement p = bare.world_placement();
    o.scene().destroy(&bare);
    return p;
}

// Climbs from the object to its topmost ancestor, putting each parent's placement in front of what
// is gathered so far: Root.then(Mid.then(Leaf)). The grouping matters, because float products
// grouped another way can differ in the last bits, and the comparison is exact.
Placement from_scratch(const Object& o) {
    Placement p = local_of(o);
    for (const Object* at = o.parent(); at; at = at->parent()) p = local_of(*at).then(p);
    return p;
}

// Exact equality, with no tolerance: a cached figure that is merely close fails.
void expect_same(const Placement& a, const Placement& b) {
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.t, b.t);
}

// Each case builds the same small tree, reads the leaf so its figures are cached, makes one change
// and then compares the leaf with figures worked out by hand.
TEST(CachedPlacement, FollowsEveryChangeAboveAndAtTheObject) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene&)> change;
    };
    // Paths are looked up when the change runs, since each case has its own scene. The result is
    // used unchecked, so a path must name an object created in the loop below.
    auto find = [](engine::Scene& s, const char* path) { return s.find_path(path); };
    const Case cases[] = {
        {"the root moved", [&](engine::Scene& s) { find(s, "Root")->set_local_position({3, -2, 1}); }},
        {"the middle turned", [&](engine::Scene& s) { find(s, "Root/Mid")->set_local_rotation(33); }},
        {"the middle scaled", [&](engine::Scene& s) { find(s, "Root/Mid")->set_local_scale({2, -0.5f, 1}); }},
        {"the leaf moved in world units", [&](engine::Scene& s) { find(s, "Root/Mid/Leaf")->set_position({7, 7, 0}); }},
        {"the leaf turned in world degrees", [&](engine::Scene& s) { find(s, "Root/Mid/Leaf")->set_rotation(-90); }},
        {"the middle moved along its own axes", [&](engine::Scene& s) { find(s, "Root/Mid")->translate_local({1, 0, 0}); }},
        {"the middle moved under another root, keeping its world placement",
         [&](engine::Scene& s) { find(s, "Root/Mid")->set_parent(find(s, "Other")); }},
        {"the middle moved under another root, keeping its local placement",
         [&](engine::Scene& s) { find(s, "Root/Mid")->set_parent(find(s, "Other"), false); }},
        {"the middle taken to the scene root", [&](engine::Scene& s) { find(s, "Root/Mid")->set_parent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::context().reset();
        engine::Scene scene;
        Object* root = scene.create_object("Root");
        root->set_local_position({1, 2, 3});
        root->set_local_rotation(10);
        Object* mid = scene.create_object("Mid", root);
        mid->set_local_position({0.5f, 0.25f, 0});
        mid->set_local_scale({1.5f, 1.5f, 1});
        Object* leaf = scene.create_object("Leaf", mid);
        leaf->set_local_position({1, 1, -1});
        Object* other = scene.create_object("Other");
        other->set_local_position({-4, 0, 0});
        other->set_local_rotation(45);
        // Read once, so that every figure is cached before the change.
        (void)leaf->position();
        (void)leaf->rotation();
        (void)leaf->lossy_scale();

        // Runs after the reads above; without them nothing would be cached yet and a missed update
        // could go unnoticed.
        c.change(scene);

        expect_same(leaf->world_placement(), from_scratch(*leaf));
        // The leaf keeps Mid as its parent in all the cases, even when Mid itself goes to the
        // scene root, so this pointer is not null.
        const Placement parent_world = leaf->parent()->world_placement();
        EXPECT_EQ(leaf->position(), parent_world.apply(leaf->local_position()));
        // World rotation is the plain sum of local ones, added from the leaf up so that the
        // rounding matches. With the middle turned, Mid's 33 and Root's 10 are added to the leaf's
        // own.
        float rotation = leaf->local_rotation();
        Vec3 scale = leaf->local_scale();
        for (const Object* at = leaf->parent(); at; at = at->parent()) {
            rotation += at->local_rotation();
            // Scales multiply axis by axis and rotations between the levels do not enter, so a
            // negative factor such as Mid's -0.5 keeps its sign in the result.
            scale = {scale.x * at->local_scale().x, scale.y * at->local_scale().y, scale.z * at->local_scale().z};
        }
        EXPECT_EQ(leaf->rotation(), rotation);
        EXPECT_EQ(leaf->lossy_scale(), scale);
        scene.clear();
    }
}

TEST(CachedPlacement, ACopyStartsFromItsOriginalsPlacementWhereverItIsPut) {
    engine::context().reset();
    engine::Scene scene;
    Object* shelf = scene.create_object("Shelf");
    shelf->set_local_position({10, 0, 0});
    Object* original = scene.create_object("Pot", shelf);
    original->set_local_position({1, 0, 0});
    // Reading 10 + 1 = 11 here caches the original's world figure before it is copied; a copy that
    // went on using that figure would answer 11 instead of 1 below.
    EXPECT_EQ(original->position(), (Vec3{11, 0, 0}));
    Object* copy = scene.instantiate(original);
    EXPECT_EQ(copy->position(), (Vec3{1, 0, 0})) << "a copy at the root keeps the local placement";
    // The position and rotation given are world ones even with a parent: under the shelf at x 10,
    // world x 2 means a local x of -8.
    Object* placed = scene.instantiate(original, Vec3{2, 3, 0}, 90, shelf);
    EXPECT_EQ(placed->position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(placed->rotation(), 90);
    scene.clear();
}

}  // namespace
