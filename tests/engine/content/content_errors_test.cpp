// Broken content: each fault stops the load with a message naming the file, the object path and the
// field or key, before any hook runs.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/animation/animation_library.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/core/scene.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

// A valid folder; each case rewrites or adds some files.
const std::map<std::string, std::string> base = {
    {"sprites/vera.json", R"({"frames": {"walk_0": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}},
                              "meta": {"image": "vera.png"}})"},
    {"sprites/vera.png", "png"},
    {"templates/Character.json", R"({"name": "Character", "components": [{"class": "Probe"}],
        "children": [{"name": "ChComponents",
                      "components": [{"class": "SpriteRenderer", "fields": {"sprite": "vera:walk_0"}}]}]})"},
    {"scene.json", R"({"objects": [{"name": "Day_1", "components": [{"class": "Probe"}],
                                    "children": [{"template": "Character"}]}]})"},
};

// Puts both arguments into the JSON text as they are. The first lands inside the braces of
// Holder's fields, so it is a bare member such as "count": 1.5, or empty for no fields. The second
// follows "template": "Character" in the same object, so it must begin with a comma, as the
// overrides cases do. Compared with the scene in the base, Day_1 carries Holder instead of Probe.
std::string scene_with(const std::string& day_fields, const std::string& instance_extra = "") {
    return R"({"objects": [{"name": "Day_1", "components": [{"class": "Holder", "fields": {)" + day_fields +
           R"(}}], "children": [{"template": "Character")" + instance_extra + "}]}]}";
}

// Well formed in itself: the event at 0.5 s lies within the 1 s length. The fault shows only once
// an Animator on some object reaches this clip through its controller, so the case needs all three
// of these texts together.
const char* const walk_clip = R"({"length": 1, "events": [{"time": 0.5, "call": "a_Nobody"}]})";
// Refers to the clip by the name "walk", which is the file name walk.clip.json without its
// endings. The file is written as hero.controller.json, which gives the "hero" that the template
// asks for.
const char* const hero_controller = R"({"states": [{"name": "Walk", "clip": "walk"}]})";
// Takes the place of the base's Character template. The Animator sits on the same object as Probe
// because events are matched against the behaviours on the Animator's own object.
const char* const animated_character = R"({"name": "Character", "components": [
    {"class": "Probe"}, {"class": "Animator", "fields": {"controller": "hero"}}]})";

// One row of the table. The name becomes part of the GoogleTest name, so it must be unique and
// hold only letters and digits.
struct BrokenCase {
    const char* name;
    // Keyed by path relative to the content folder. A path that is also in the base replaces that
    // file, another one is added, and the rest of the base stays as it is.
    std::map<std::string, std::string> files;
    // A part of the message, not the whole. The temporary folder has a new name in each run, so it
    // cannot appear here; texts that start with a slash continue right after it.
    const char* expected;
};

// Some rows add files that nothing in the base refers to, such as the templates A and B, the sheet
// other.json or the walk clip. They must fail all the same, so the loader has to check whatever
// lies in the folder, not just what the scene uses. The large whole numbers are chosen so that a
// careless cast would hide them: 1099511627776 is 2^40 and 4294967296 is 2^32, and both become 0
// when cut to 32 bits.
const BrokenCase broken_cases[] = {
    {"InvalidJsonGivesLineAndColumn",
     {{"scene.json", "{\n  \"objects\": [\n    {\"name\": \"A\",, \"x\": 1}\n  ]\n}"}},
     "/scene.json: line 3, column 18: invalid JSON"},
    {"UnknownTopLevelKey",
     {{"scene.json", R"({"objects": [], "lights": []})"}},
     "/scene.json: unknown key \"lights\""},
    {"UnknownNodeKey",
     {{"templates/Character.json", R"({"name": "Character", "colour": "red"})"}},
     "/templates/Character.json: object \"Character\": unknown key \"colour\""},
    {"UnknownInstanceKey",
     {{"scene.json", R"({"objects": [{"template": "Character", "override": {}}]})"}},
     "/scene.json: object \"Character\": unknown key \"override\""},
    {"NodeWithoutName",
     {{"scene.json", R"({"objects": [{"tag": "Day"}]})"}},
     "an object node needs a \"name\""},
    {"BadPosition",
     {{"scene.json", R"({"objects": [{"name": "A", "position": [1]}]})"}},
     "/scene.json: object \"A\": key \"position\": expected [x, y] or [x, y, z]"},
    {"UnknownClass",
     {{"scene.json", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})"}},
     "/scene.json: object \"A\": component \"Nope\": unknown class"},
    {"UnknownField",
     {{"scene.json", scene_with(R"("nope": 1)")}},
     "/scene.json: object \"Day_1\": component \"Holder\": field \"nope\": unknown field of Holder"},
    {"WrongFieldType",
     {{"scene.json", scene_with(R"("count": 1.5)")}},
     "object \"Day_1\": component \"Holder\": field \"count\": expected a whole number"},
    {"WrongListType", {{"scene.json", scene_with(R"("numbers": 3)")}}, "field \"numbers\": expected a list"},
    {"WrongCharType",
     {{"scene.json", scene_with(R"("letter": "ab")")}},
     "field \"letter\": expected a one-letter"},
    {"UnknownSprite",
     {{"templates/Character.json", R"({"name": "Character", "children": [{"name": "ChComponents",
        "components": [{"class": "SpriteRenderer", "fields": {"sprite": "vera:walk_9"}}]}]})"}},
     "/templates/Character.json: object \"Character/ChComponents\": component \"SpriteRenderer\": field "
     "\"sprite\": no sprite \"vera:walk_9\""},
    {"UnknownSound", {{"scene.json", scene_with(R"("clip": "boom")")}}, "field \"clip\": no sound \"boom\""},
    {"UnknownTemplateInstance",
     {{"scene.json", R"({"objects": [{"name": "Day_1", "children": [{"template": "Ghost"}]}]})"}},
     "/scene.json: object \"Day_1\": key \"template\": no template \"Ghost\""},
    {"UnknownTemplateReference",
     {{"scene.json", scene_with(R"("prefab": {"template": "Ghost"})")}},
     "field \"prefab\": no template \"Ghost\""},
    {"TemplateCycle",
     {{"templates/A.json", R"({"name": "A", "children": [{"template": "B"}]})"},
      {"templates/B.json",
       R"({"name": "B", "children": [{"name": "Inner", "children": [{"template": "A"}]}]})"}},
     "/templates/B.json: object \"B/Inner\": key \"template\": template cycle: A -> B -> A"},
    {"TemplateContainingItself",
     {{"templates/A.json", R"({"name": "A", "children": [{"template": "A"}]})"}},
     "template cycle: A -> A"},
    {"UnresolvedScenePath",
     {{"scene.json", scene_with(R"("target": "Day_1/Nowhere")")}},
     "/scene.json: object \"Day_1\": component \"Holder\": field \"target\": no object at path "
     "\"Day_1/Nowhere\""},
    {"UnresolvedTemplatePath",
     {{"templates/Character.json",
       R"({"name": "Character", "components": [{"class": "Holder", "fields": {"targets": ["ChSprite"]}}]})"}},
     "/templates/Character.json: object \"Character\": component \"Holder\": field \"targets\": no object at "
     "path \"ChSprite\""},
    {"OverrideOfMissingChild",
     {{"scene.json",
       scene_with("", R"(, "overrides": {"ChComponents/Nope": {"SpriteRenderer": {"order": 1}}})")}},
     "/scene.json: object \"Day_1/Character\": key \"overrides\": override of a missing child "
     "\"ChComponents/Nope\""},
    {"OverrideOfMissingComponent",
     {{"scene.json", scene_with("", R"(, "overrides": {"ChComponents": {"Holder": {"count": 1}}})")}},
     "/scene.json: object \"Day_1/Character/ChComponents\": component \"Holder\": override of a missing "
     "component"},
    {"OverrideWithWrongType",
     {{"scene.json",
       scene_with("", R"(, "overrides": {"ChComponents": {"SpriteRenderer": {"order": "x"}}})")}},
     "object \"Day_1/Character/ChComponents\": component \"SpriteRenderer\": field \"order\": expected a "
     "whole"},
    {"SheetWithMissingImage",
     {{"sprites/other.json", R"({"frames": {}, "meta": {"image": "other.png"}})"}},
     "/sprites/other.json: \"meta\": image \"other.png\" not found"},
    {"RotatedFrame",
     {{"sprites/vera.json", R"({"frames": {"f": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "rotated": true}},
                                "meta": {"image": "vera.png"}})"}},
     "/sprites/vera.json: frame \"f\": rotated frames are not supported"},
    {"TrimmedFrame",
     {{"sprites/vera.json", R"({"frames": [{"filename": "f", "frame": {"x": 0, "y": 0, "w": 4, "h": 4},
                                            "trimmed": true}], "meta": {"image": "vera.png"}})"}},
     "/sprites/vera.json: frame \"f\": trimmed frames are not supported"},
    {"SheetFrameWithoutRectangle",
     {{"sprites/vera.json", R"({"frames": {"f": {"duration": 10}}, "meta": {"image": "vera.png"}})"}},
     "/sprites/vera.json: frame \"f\": missing \"frame\""},
    // Hostile values: each read checks type and range, nothing escapes as a crash.
    {"NumberBeyondADouble",
     {{"scene.json", scene_with(R"("speed": 1e400)")}},
     "/scene.json: invalid JSON: number overflow parsing '1e400'"},
    {"NegativeNumberBeyondADoubleInSettings",
     {{"settings.json", R"({"logical_size": [-1e400, 720]})"}},
     "/settings.json: invalid JSON: number overflow"},
    {"WholeNumberBeyond32Bits",
     {{"scene.json", scene_with(R"("count": 1099511627776)")}},
     "field \"count\": expected a whole number from -2147483648 to 2147483647"},
    {"FloatBeyondAFloat",
     {{"scene.json", scene_with(R"("speed": 1e39)")}},
     "field \"speed\": expected a number from -1e9 to 1e9"},
    {"PositionNearTheFloatLimit",
     {{"scene.json", R"({"objects": [{"name": "A", "position": [1e38, 0]}]})"}},
     "/scene.json: object \"A\": key \"position\": expected [x, y] or [x, y, z] with numbers from -1e5 to 1e5"},
    {"VectorFieldNearTheFloatLimit",
     {{"scene.json", scene_with(R"("offset": [0, -3e38])")}},
     "field \"offset\": expected [x, y] with numbers from -1e5 to 1e5"},
    {"RotationBeyondAFloat",
     {{"scene.json", R"({"objects": [{"name": "A", "rotation": 1e300}]})"}},
     "key \"rotation\": expected a number of degrees"},
    {"RotatedNotABoolean",
     {{"sprites/vera.json", R"({"frames": {"f": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "rotated": "no"}},
                                "meta": {"image": "vera.png"}})"}},
     "/sprites/vera.json: frame \"f\": \"rotated\": expected true or false"},
    {"TrimmedNotABoolean",
     {{"sprites/vera.json", R"({"frames": [{"filename": "f", "frame": {"x": 0, "y": 0, "w": 4, "h": 4},
                                            "trimmed": 0}], "meta": {"image": "vera.png"}})"}},
     "/sprites/vera.json: frame \"f\": \"trimmed\": expected true or false"},
    {"FrameCornerBeyond32Bits",
     {{"sprites/vera.json", R"({"frames": {"f": {"frame": {"x": 4294967296, "y": 0, "w": 4, "h": 4}}},
                                "meta": {"image": "vera.png"}})"}},
     "/sprites/vera.json: frame \"f\": \"frame\": expected a whole number \"x\""},
    {"SliceKeyFrameNotANumber",
     {{"sprites/vera.json", R"({"frames": {"walk_0": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}},
        "meta": {"image": "vera.png", "slices": [{"name": "walk_0", "keys": [{"frame": "0",
                 "bounds": {"x": 0, "y": 0, "w": 4, "h": 4}, "pivot": {"x": 1, "y": 1}}]}]}})"}},
     "/sprites/vera.json: slice \"walk_0\": \"frame\": expected a whole number"},
    {"SlicePivotWithoutBounds",
     {{"sprites/vera.json", R"({"frames": {"walk_0": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}},
        "meta": {"image": "vera.png", "slices": [{"name": "walk_0", "keys": [{"frame": 0,
                 "pivot": {"x": 1, "y": 1}}]}]}})"}},
     "/sprites/vera.json: slice \"walk_0\": a key with \"pivot\" needs \"bounds\""},
    {"SliceBoundsNearTheFloatLimit",
     {{"sprites/vera.json", R"({"frames": {"walk_0": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}},
        "meta": {"image": "vera.png", "slices": [{"name": "walk_0", "keys": [{"frame": 0,
                 "bounds": {"x": 1e38, "y": 0, "w": 4, "h": 4}, "pivot": {"x": 1, "y": 1}}]}]}})"}},
     "slice \"walk_0\": \"bounds\": expected a number \"x\" from -1e5 to 1e5"},
    {"SheetImageAboveTheFolder",
     {{"sprites/vera.json", R"({"frames": {}, "meta": {"image": "../scene.json"}})"}},
     "/sprites/vera.json: \"meta\": image \"../scene.json\" may not leave the content folder"},
    {"SheetImageAbsolute",
     {{"sprites/vera.json", R"({"frames": {}, "meta": {"image": "/etc/hostname"}})"}},
     "/sprites/vera.json: \"meta\": image \"/etc/hostname\" must be a path inside the content folder"},
    {"SheetImageNameOfAHundredThousandLetters",
     {{"sprites/vera.json", R"({"frames": {}, "meta": {"image": ")" + std::string(100000, 'a') + R"("}})"}},
     "/sprites/vera.json: \"meta\": image the name is 100000 bytes long"},
    {"ObjectsNestedThreeThousandDeep",
     {{"scene.json", [] {
           // The text is generated on the spot by a lambda that is called while the table is
           // initialised.
           std::string deep;
           // Each node opens two levels, its object and its children list, in 27 characters. The
           // wrapper below adds two levels in 13 characters, so 127 nodes reach level 256 at
           // column 13 + 127 * 27 = 3442. The next brace, at column 3443, is the one refused.
           // Changing a space in either text moves the column in the expected message.
           for (int i = 0; i < 3000; ++i) deep += R"({"name": "N", "children": [)";
           deep += R"({"name": "Leaf"})";
           // Closes as many as were opened, so the text is valid JSON and its depth is the only
           // fault.
           for (int i = 0; i < 3000; ++i) deep += "]}";
           return R"({"objects": [)" + deep + "]}";
       }()}},
     "/scene.json: line 1, column 3443: nested deeper than 256 levels"},
    {"SettingsWithoutDefaultLayer",
     {{"settings.json", R"({"sorting_layers": ["Back", "Mental"]})"}},
     "/settings.json: key \"sorting_layers\": the list needs the layer \"Default\""},
    {"SortAxisOfAnUnlistedLayer",
     {{"settings.json", R"({"sorting_layers": ["Default"], "sort_axis": {"Floor": [0, 1, 1]}})"}},
     "/settings.json: key \"sort_axis\": no sorting layer \"Floor\" in \"sorting_layers\""},
    {"SortAxisOfZeroLength",
     {{"settings.json", R"({"sort_axis": {"Default": [0, 0, 0]}})"}},
     "/settings.json: key \"sort_axis\": layer \"Default\": expected an axis [x, y, z] of finite numbers, not all 0"},
    {"SortAxisOfTwoNumbers",
     {{"settings.json", R"({"sort_axis": {"Default": [0, 1]}})"}},
     "/settings.json: key \"sort_axis\": layer \"Default\": expected an axis [x, y, z] of finite numbers, not all 0"},
    {"SettingsUnknownKey",
     {{"settings.json", R"({"layers": []})"}},
     "/settings.json: unknown key \"layers\""},
    {"SceneFileOutsideTheFolder",
     {{"settings.json", R"({"scene": "../elsewhere.json"})"}},
     "/settings.json: key \"scene\": expected a plain file name"},
    {"MissingSceneFile", {{"settings.json", R"({"scene": "day.json"})"}}, "/day.json: scene file not found"},
    {"UnknownSortingLayer",
     {{"scene.json",
       scene_with("", R"(, "overrides": {"ChComponents": {"SpriteRenderer": {"sorting_layer": "Top"}}})")}},
     "/scene.json: object \"Day_1/Character/ChComponents\": component \"SpriteRenderer\": field "
     "\"sorting_layer\": "
     "no sorting layer \"Top\""},
    {"BrokenClip",
     {{"animation/walk.clip.json", R"({"length": 1, "curves": [{"property": "wobble", "keys": []}]})"}},
     "/animation/walk.clip.json: curve 0: unknown property \"wobble\""},
    {"BrokenController",
     {{"animation/hero.controller.json", R"({"states": [{"name": "Walk", "clip": "nowhere"}]})"}},
     "/animation/hero.controller.json: state \"Walk\": unknown clip \"nowhere\""},
    {"EventNoBehaviourDeclares",
     {{"animation/walk.clip.json", walk_clip},
      {"animation/hero.controller.json", hero_controller},
      {"templates/Character.json", animated_character}},
     "/templates/Character.json: object \"Character\": Animator on Character: controller \"hero\", clip "
     "\"walk\", event \"a_Nobody\" at 0.5 s: no behaviour on the object declares it"},
};

class BrokenContent : public testing::TestWithParam<BrokenCase> {
protected:
    // The classes must be registered before a load can resolve names such as Probe and Holder. The
    // journal is shared between tests, so it is cleared here; otherwise entries from an earlier
    // test would fail the check that no hook ran.
    void SetUp() override {
        register_test_classes();
        journal().clear();
    }
    // Each row gets its own fixture and so its own folder, which keeps one row's broken files out
    // of the next.
    ContentFolder folder;
    Scene scene;
};

TEST_P(BrokenContent, StopsTheLoadWithAMessageNamingThePlace) {
    const BrokenCase& c = GetParam();
    folder.write_all(base);
    // Must come after the base, since the later write wins when both contain the same path.
    folder.write_all(c.files);
    // Caught by hand rather than with EXPECT_THROW because the text of the message is examined. An
    // exception of another type is not caught here, and GoogleTest reports it as a failure.
    try {
        Content::load(folder.path(), nullptr, nullptr, &scene);
        // Leaves the test at once, so the checks after the try block run only when the load did
        // throw.
        FAIL() << "loaded without an error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the folder's path. The generic form uses forward
        // slashes, like the expected texts.
        EXPECT_EQ(message.rfind(folder.path().generic_string(), 0), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    EXPECT_TRUE(journal().empty()) << "no hook may run for broken content";
    // The failed load was given this scene and must leave no objects in it, even when the fault
    // sits deep inside a node whose parents were already read.
    EXPECT_TRUE(scene.roots().empty());
}

// The last argument names each test after its row instead of its index, so a failure shows up as,
// for instance, Cases/BrokenContent.StopsTheLoadWithAMessageNamingThePlace/UnknownField.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, testing::ValuesIn(broken_cases),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// The control for the table. If the base itself were faulty, the loader could stop there and a
// row's own fault would never be reached.
TEST(ContentBase, TheBaseOfTheBrokenCasesLoads) {
    register_test_classes();
    ContentFolder folder;
    Scene scene;
    folder.write_all(base);
    EXPECT_NO_THROW(Content::load(folder.path(), nullptr, nullptr, &scene));
}

TEST(ContentBase, AnimatorWhoseEventsAreDeclaredLoads) {
    register_test_classes();
    ContentFolder folder;
    Scene scene;
    folder.write_all(base);
    // The same three files as in EventNoBehaviourDeclares, except that the event calls a_Ping
    // instead of a_Nobody. Since only that name differs, the failure there comes from the
    // undeclared event and not from the clip, the controller or the template.
    folder.write_all(
        {{"animation/walk.clip.json", R"({"length": 1, "events": [{"time": 0.5, "call": "a_Ping"}]})"},
         {"animation/hero.controller.json", hero_controller},
         {"templates/Character.json", animated_character}});
    EXPECT_NO_THROW(Content::load(folder.path(), nullptr, nullptr, &scene));
    // A load fills the library reached through animation_library(), not just the scene; both
    // entries are looked up by file name without the endings.
    EXPECT_NE(animation_library().clip("walk"), nullptr);
    EXPECT_NE(animation_library().controller("hero"), nullptr);
}

}  // namespace
}  // namespace engine::content_test
