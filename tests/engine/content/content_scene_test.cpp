// Loading a whole folder: templates inside templates, overrides, references into each copy, forward
// references, settings, sounds, and building the scene again for a scene load.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/services/streaming_assets.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

// Loads a small content folder and checks the objects that come out of it. The fixture writes
// these strings as files, load() reads them into a Content, and build_scene() copies that
// content's roots into the fixture's scene, where the tests look objects up by path. The order
// matters: until build_scene() runs, the scene is empty and no hook has run. The hooks write to
// the shared journal(), which the fixture clears before each test.
const char* const sheet = R"({
  "frames": {"walk_0": {"frame": {"x": 0, "y": 0, "w": 10, "h": 20}, "duration": 80}},
  "meta": {"image": "vera.png", "size": {"w": 10, "h": 20}}
})";

// A marker: its reference "Dot" must reach the Dot of whichever copy it sits in.
const char* const marker = R"({
  "name": "Marker",
  "components": [{"class": "Holder", "fields": {"label": "marker", "target": "Dot"}}],
  "children": [{"name": "Dot"}]
})";

// The root's Holder points down into its own children, so every copy must get its own set of
// targets, while "prefab" names a template as a whole. The nested Marker makes a copy within a
// copy. The first letter of "СontiguousLocation" is Cyrillic, here and in the test that reads the
// member, so copy the key rather than retype it with a Latin C.
const char* const character = R"({
  "name": "Character",
  "tag": "Player",
  "components": [
    {"class": "Probe", "fields": {"label": "character"}},
    {"class": "Holder", "fields": {
      "label": "base", "target": "ChComponents/ChSprite", "prefab": {"template": "Marker"},
      "targets": [".", "ChComponents"], "СontiguousLocation": true}}
  ],
  "children": [
    {"name": "ChComponents", "children": [
      {"name": "ChSprite", "position": [0, 0.5],
       "components": [{"class": "SpriteRenderer", "fields": {"sprite": "vera:walk_0"}}]},
      {"template": "Marker", "position": [1, 2, 3]}
    ]}
  ]
})";

// Lamp refers to objects that come later in the file, and Kitchen is inactive to show which hooks
// stay silent. The keys under "overrides" are paths from the instance's root, but the value
// "Day_1/Lamp" given there starts at the scene's roots, because it is written in the scene file
// and not in the template.
const char* const scene_file = R"({
  "objects": [
    {"name": "Day_1", "tag": "Day", "children": [
      {"name": "Lamp", "components": [{"class": "Holder", "fields": {
        "count": -3, "speed": 2.5, "letter": "Ж", "offset": [1, 2], "spot": [1, 2, 3], "tint": "#ff000080",
        "picture": "vera:walk_0", "clip": "step", "numbers": [4, 5, 6],
        "target": "Day_1/Kitchen/Vera", "targets": ["Day_1/Bedroom/Character/ChComponents", "Other"]}}]},
      {"name": "Bedroom", "tag": "Space", "children": [
        {"template": "Character", "overrides": {
          ".": {"Holder": {"label": "bedroom"}},
          "ChComponents/ChSprite": {"SpriteRenderer": {"order": 3}},
          "ChComponents/Marker": {"Holder": {"target": "Day_1/Lamp"}}}}
      ]},
      {"name": "Kitchen", "tag": "Space", "active": false, "children": [
        {"template": "Character", "name": "Vera", "position": [4, 5], "scale": [-1, 1],
         "children": [{"name": "Extra"}]}
      ]}
    ]},
    {"name": "Other", "components": [{"class": "Probe", "fields": {"label": "other"}}]}
  ]
})";

// Each test keeps its Content as a local, so it is destroyed before the scene and the folder. The
// scene is declared after the folder and therefore goes before it.
class ContentScene : public testing::Test {
protected:
    void SetUp() override {
        // The files name Holder and Probe only as text, so the classes are registered before
        // anything loads.
        register_test_classes();
        // Tests compare the whole journal, so entries left by an earlier test would make them
        // fail.
        journal().clear();
        folder.write_all({{"sprites/vera.json", sheet},
                          {"sprites/vera.png", "not read without a render device"},
                          {"templates/Marker.json", marker},
                          {"templates/Character.json", character},
                          {"scene.json", scene_file}});
        // 4000 frames at 8000 per second last 0.5 s, the duration
        // FieldsOfEveryTypeAndForwardReferences expects of "step".
        folder.write_wav("sounds/step.wav", 8000, 4000);
    }
    // Passes neither a render device nor an audio device, so whatever the tests see comes from the
    // files alone.
    Content load() { return Content::load(folder.path(), nullptr, nullptr, &scene); }
    // An ASSERT_ macro returns without a value and cannot stand in a function that returns a
    // pointer. A missing path is therefore recorded with EXPECT_NE and gives null, as does an
    // object without a Holder.
    Holder* holder(const char* path) {
        Object* o = scene.find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get_component<Holder>() : nullptr;
    }

    ContentFolder folder;
    Scene scene;
};

TEST_F(ContentScene, LoadingRunsNoHooksAndPlacesNothing) {
    Content content = load();
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(scene.roots().empty());
    EXPECT_EQ(scene.find("Marker"), nullptr) << "templates are never found";
    ASSERT_NE(content.template_root("Character"), nullptr);
    EXPECT_TRUE(content.template_root("Character")->is_template());
    EXPECT_EQ(content.template_root("Ghost"), nullptr);
    // Day_1 and Other are held by the content as roots to copy from; the scene itself has none
    // yet.
    ASSERT_EQ(content.scene_roots().size(), 2u);
}

// Compares two copies of Character: the bedroom's with overrides, the kitchen's with a new name,
// position, scale and an extra child.
TEST_F(ContentScene, InstancesCopyTemplatesWithOverridesAndReferencesIntoEachCopy) {
    Content content = load();
    content.build_scene(scene);

    Object* bedroom = scene.find_path("Day_1/Bedroom/Character");
    Object* kitchen = scene.find_path("Day_1/Kitchen/Vera");
    ASSERT_NE(bedroom, nullptr) << "an instance keeps the template's name, without a suffix";
    ASSERT_NE(kitchen, nullptr) << "\"name\" renames the instance";
    EXPECT_EQ(bedroom->tag(), "Player");

    Holder* b = bedroom->get_component<Holder>();
    Holder* k = kitchen->get_component<Holder>();
    EXPECT_EQ(b->label, "bedroom");
    EXPECT_EQ(k->label, "base") << "an override changes only its own instance";
    // Both expected objects are looked up inside their own copy, so a reference left pointing into
    // the template or into the other copy fails here.
    EXPECT_EQ(b->target.get(), bedroom->find_child("ChComponents/ChSprite"));
    EXPECT_EQ(k->target.get(), kitchen->find_child("ChComponents/ChSprite"));
    ASSERT_EQ(b->targets.size(), 2u);
    EXPECT_EQ(b->targets[0].get(), bedroom) << "\".\" is the template's root";
    EXPECT_EQ(b->targets[1].get(), bedroom->find_child("ChComponents"));
    // A {"template": ...} value is the exception to references into each copy: it gives the shared
    // template root itself.
    EXPECT_EQ(b->prefab.get(), content.template_root("Marker"));
    EXPECT_TRUE(b->СontiguousLocation);

    EXPECT_EQ(bedroom->find_child("ChComponents/ChSprite")->get_component<SpriteRenderer>()->order, 3);
    EXPECT_EQ(kitchen->find_child("ChComponents/ChSprite")->get_component<SpriteRenderer>()->order, 0);
    EXPECT_EQ(kitchen->find_child("ChComponents/ChSprite")->local_position(), Vec3(0, 0.5f, 0));
    EXPECT_EQ(kitchen->local_position(), Vec3(4, 5, 0));
    // With two numbers, a scale takes 1 for z, where the position above takes 0. A z scale of 0
    // would flatten the object.
    EXPECT_EQ(kitchen->local_scale(), Vec3(-1, 1, 1));
    // ChComponents from the template and the instance's own Extra.
    ASSERT_EQ(kitchen->child_count(), 2u);
    EXPECT_EQ(kitchen->child(1)->name(), "Extra") << "extra children come after the template's";

    // The nested template: its own reference goes to its own Dot in each copy, unless overridden.
    Object* kitchen_marker = kitchen->find_child("ChComponents/Marker");
    ASSERT_NE(kitchen_marker, nullptr);
    EXPECT_EQ(kitchen_marker->local_position(), Vec3(1, 2, 3));
    EXPECT_EQ(kitchen_marker->get_component<Holder>()->target.get(), kitchen_marker->find_child("Dot"));
    EXPECT_EQ(holder("Day_1/Bedroom/Character/ChComponents/Marker")->target.get(),
              scene.find_path("Day_1/Lamp"));
    // The template still points at its own Dot, so neither copying it nor overriding the bedroom's
    // copy wrote back into it.
    Object* template_marker = content.template_root("Character")->find_child("ChComponents/Marker");
    EXPECT_EQ(template_marker->get_component<Holder>()->target.get(), template_marker->find_child("Dot"));
}

TEST_F(ContentScene, FieldsOfEveryTypeAndForwardReferences) {
    Content content = load();
    content.build_scene(scene);
    Holder* lamp = holder("Day_1/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->count, -3);
    EXPECT_FLOAT_EQ(lamp->speed, 2.5f);
    // The letter takes two bytes in the UTF-8 file and must arrive as one UTF-16 unit.
    EXPECT_EQ(lamp->letter, u'Ж');
    EXPECT_EQ(lamp->offset, Vec2(1, 2));
    EXPECT_EQ(lamp->spot, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(lamp->tint.r, 1);
    EXPECT_FLOAT_EQ(lamp->tint.g, 0);
    // The alpha is the last pair of "#ff000080": hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(lamp->tint.a, 128 / 255.0f, 1e-6);
    ASSERT_NE(lamp->picture, nullptr);
    EXPECT_EQ(lamp->picture->name, "vera:walk_0");
    ASSERT_NE(lamp->clip, nullptr);
    EXPECT_FLOAT_EQ(lamp->clip->duration, 0.5f) << "read from the WAV header without an audio device";
    EXPECT_EQ(lamp->numbers, (std::vector<int>{4, 5, 6}));
    // Lamp comes before Kitchen and before the root "Other" in the file.
    EXPECT_EQ(lamp->target.get(), scene.find_path("Day_1/Kitchen/Vera"));
    ASSERT_EQ(lamp->targets.size(), 2u);
    EXPECT_EQ(lamp->targets[0].get(), scene.find_path("Day_1/Bedroom/Character/ChComponents"));
    EXPECT_EQ(lamp->targets[1].get(), scene.find_path("Other")) << "a reference into another root";
}

// The journal also fixes the order: an object's "created" comes before its "enabled", and the
// first root is done before "other" begins.
TEST_F(ContentScene, HooksRunInBuildSceneOnceAllRootsExist) {
    Content content = load();
    content.build_scene(scene);
    // The kitchen is inactive, so only the bedroom's character and the other root come alive.
    EXPECT_EQ(journal(), (std::vector<std::string>{"character:created", "character:enabled", "other:created",
                                                   "other:enabled"}));
    // find() passes over Vera because her parent is inactive, while find_path() still reaches into
    // the inactive kitchen.
    EXPECT_EQ(scene.find("Vera"), nullptr);
    EXPECT_FALSE(scene.find_path("Day_1/Kitchen")->active_self());
}

TEST_F(ContentScene, SceneLoadBuildsFreshObjects) {
    Content content = load();
    content.build_scene(scene);
    Object* first = scene.find_path("Day_1/Bedroom/Character");
    // The reference turns false once its object is destroyed. The raw pointer `first` would dangle
    // and must not be used after the load.
    ObjectRef first_ref = first;
    // A mark on the live copy only. If it showed up after the load, the scene would have been
    // rebuilt from played objects instead of from the content.
    first->get_component<Holder>()->label = "changed while playing";
    Object* kept = scene.create_object("Kept");
    kept->keep_across_load();

    // The builder holds `content` by reference, so the content has to live until
    // perform_requested_load() has called it.
    scene.request_load([&content](Scene& s) { content.build_scene(s); });
    scene.perform_requested_load();

    EXPECT_FALSE(first_ref) << "the old objects are gone";
    Object* again = scene.find_path("Day_1/Bedroom/Character");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_component<Holder>()->label, "bedroom");
    EXPECT_EQ(again->get_component<Holder>()->target.get(), again->find_child("ChComponents/ChSprite"));
    EXPECT_EQ(holder("Day_1/Lamp")->target.get(), scene.find_path("Day_1/Kitchen/Vera"));
    EXPECT_EQ(scene.find_path("Kept"), kept);
    // Kept, plus the newly built Day_1 and Other.
    EXPECT_EQ(scene.roots().size(), 3u);
}

TEST_F(ContentScene, SettingsDefaultWhenMissingAndAreReadWhenPresent) {
    {
        // This load runs before settings.json is written, so it sees only the defaults. The block
        // ends its Content before the second load.
        Content content = load();
        EXPECT_EQ(content.settings().sorting_layers, (std::vector<std::string>{"Default"}));
        EXPECT_EQ(content.settings().scene_file, "scene.json");
        EXPECT_EQ(content.settings().font, "") << "the device picks a system font";
    }
    folder.write("settings.json", R"({
      "sorting_layers": ["Back", "Default", "Mental"], "sort_axis": {"Default": [0, 1, 1]}, "logical_size": [960, 540],
      "camera": {"center": [1, 2], "ortho_size": 3, "background": [0.5, 0.5, 0.5]},
      "font": "fonts/our.ttf", "scene": "day.json"})");
    folder.write("day.json", R"({"objects": [{"name": "OnlyThis"}]})");
    Content content = load();
    const ContentSettings& s = content.settings();
    EXPECT_EQ(s.sorting_layers, (std::vector<std::string>{"Back", "Default", "Mental"}));
    EXPECT_EQ(sorting_layers(), s.sorting_layers) << "handed to the global list";
    // The argument is an index into the sorting layers: with "Back", "Default", "Mental", Default
    // is 1 and Back is 0.
    EXPECT_EQ(sort_axis(1), Vec3(0, 1, 1)) << "Default sorts along its own axis";
    EXPECT_EQ(sort_axis(0), Vec3(0, 0, 1)) << "the others by plain z";
    EXPECT_EQ(s.logical_size, (PixelSize{960, 540}));
    EXPECT_EQ(s.camera.center, Vec2(1, 2));
    EXPECT_FLOAT_EQ(s.camera.ortho_size, 3);
    EXPECT_FLOAT_EQ(s.camera.background.g, 0.5f);
    // The font path is resolved against the content folder. The test writes no such file, so the
    // load passes the path on without needing the font.
    EXPECT_EQ(s.font, (folder.path() / "fonts/our.ttf").string());
    // scene.json with its two roots is still in the folder; one root shows that the "scene"
    // setting chose day.json instead.
    ASSERT_EQ(content.scene_roots().size(), 1u);
    EXPECT_EQ(content.scene_roots()[0]->name(), "OnlyThis");
    EXPECT_EQ(StreamingAssets::root(), folder.path() / "StreamingAssets");
    // The list is global and outlives this test, so the default is put back for the tests that
    // follow.
    set_sorting_layers({"Default"});
}

}  // namespace
}  // namespace engine::content_test
