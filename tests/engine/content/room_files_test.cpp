// Days and rooms in files of their own: a day file names its rooms, each room is a file in the day's
// folder, and the scene built from them is the one a single scene file would give.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_state.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

// Checks that a day split into a day file and room files gives the same scene as one scene file,
// and that faults in such files are reported with the right file and place. The good split files
// are written by the RoomFiles fixture; the broken cases replace or add single files on top of
// them. built_state() turns a built scene into text, which lets two scenes made from different
// folders be compared.
const char* const marker = R"({"name": "Marker", "children": [{"name": "Dot"}]})";

// One file: a day whose camera points into a room, and rooms that point at each other.
const char* const one_file_scene = R"({"objects": [
  {"name": "Day_1", "tag": "Day", "children": [
    {"name": "Camera", "components": [{"class": "Holder", "fields": {"target": "Day_1/Hall/Door"}}]},
    {"name": "Bedroom", "tag": "Space", "position": [1, 2], "children": [
      {"name": "Door", "components": [{"class": "Holder", "fields": {
        "target": "Day_1/Hall/Door", "prefab": {"template": "Marker"}}}]},
      {"template": "Marker", "name": "Spot"}]},
    {"name": "Hall", "tag": "Space", "active": false, "children": [
      {"name": "Door", "components": [{"class": "Holder", "fields": {"target": "Day_1/Bedroom/Door"}}]}]}
  ]},
  {"name": "Loader", "components": [{"class": "Probe"}]}
]})";

// The same in day and room files; room paths start at the day's root like the day file's own.
const std::map<std::string, std::string> split_files = {
    {"scene.json", R"({"objects": [{"template": "Day_1"},
                                   {"name": "Loader", "components": [{"class": "Probe"}]}]})"},
    {"days/Day_1.json", R"({"tag": "Day", "rooms": ["Bedroom", "Hall"], "children": [
        {"name": "Camera", "components": [{"class": "Holder", "fields": {"target": "Hall/Door"}}]}]})"},
    {"rooms/Day_1/Bedroom.json", R"({"tag": "Space", "position": [1, 2], "children": [
        {"name": "Door", "components": [{"class": "Holder", "fields": {
          "target": "Hall/Door", "prefab": {"template": "Marker"}}}]},
        {"template": "Marker", "name": "Spot"}]})"},
    {"rooms/Day_1/Hall.json", R"({"name": "Hall", "tag": "Space", "active": false, "children": [
        {"name": "Door", "components": [{"class": "Holder", "fields": {"target": "Bedroom/Door"}}]}]})"},
};

// Loads and builds in a scene of its own, so two calls share no objects. The text describes
// objects by content and path rather than by address, otherwise equal scenes would differ.
std::string built_state(const ContentFolder& folder) {
    Scene scene;
    Content content = Content::load(folder.path(), nullptr, nullptr, &scene);
    content.build_scene(scene);
    return describe_scene_state(scene);
}

// Starts every test from a split folder that loads, so a broken case fails only through the files
// it changes.
class RoomFiles : public testing::Test {
protected:
    void SetUp() override {
        register_test_classes();
        journal().clear();
        folder.write("templates/Marker.json", marker);
        folder.write_all(split_files);
    }
    ContentFolder folder;
};

TEST_F(RoomFiles, BuildTheSameSceneAsOneFile) {
    ContentFolder single;
    single.write("templates/Marker.json", marker);
    single.write("scene.json", one_file_scene);
    std::string expected = built_state(single);
    // Guards the comparison below: two empty or cut descriptions would also be equal.
    ASSERT_NE(expected.find("Day_1/Hall/Door"), std::string::npos) << expected;
    EXPECT_EQ(built_state(folder), expected);
}

TEST_F(RoomFiles, RoomsComeAfterTheDaysChildrenAndReferencesCrossFiles) {
    Scene scene;
    Content content = Content::load(folder.path(), nullptr, nullptr, &scene);
    content.build_scene(scene);
    Object* day = scene.find_path("Day_1");
    ASSERT_NE(day, nullptr);
    // One child from the day file and two from "rooms", in the order the list gives them.
    ASSERT_EQ(day->child_count(), 3u);
    EXPECT_EQ(day->child(0)->name(), "Camera");
    EXPECT_EQ(day->child(1)->name(), "Bedroom") << "a room without a name takes its file's";
    EXPECT_EQ(day->child(2)->name(), "Hall");
    Object* hall_door = day->find_child("Hall/Door");
    Object* bedroom_door = day->find_child("Bedroom/Door");
    // The three references cover each direction: from the day file into a room, from a room into
    // one listed later, and from a room back into one listed earlier. All are written as paths
    // from the day's root, such as "Hall/Door".
    EXPECT_EQ(day->find_child("Camera")->get_component<Holder>()->target.get(), hall_door);
    EXPECT_EQ(bedroom_door->get_component<Holder>()->target.get(), hall_door);
    EXPECT_EQ(hall_door->get_component<Holder>()->target.get(), bedroom_door);
    // A day is a template: the game makes the next day by copying it.
    ASSERT_NE(content.template_root("Day_1"), nullptr);
    // The rooms are part of the template too, so a copy of the day brings them along.
    EXPECT_EQ(content.template_root("Day_1")->find_child("Hall/Door")->name(), "Door");
}

// `files` holds only what differs from the good folder, and `expected` is a part of the message,
// since the start of it depends on the temporary folder.
struct BrokenRoomCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* expected;
};

// A path that exists in the good folder is replaced and a new one is added. MissingRoomFile
// changes only the day file, so Bedroom and Hall are still found and Attic is the one without a
// file. In InvalidJsonInARoomFile, {"name": "Hall" fills columns 1 to 15, the first comma is
// column 16, and the second, which is the error, is column 17.
const BrokenRoomCase broken_room_cases[] = {
    {"MissingRoomFile",
     {{"days/Day_1.json", R"({"rooms": ["Bedroom", "Hall", "Attic"]})"}},
     "/days/Day_1.json: object \"Day_1\": key \"rooms\": room \"Attic\": no file "},
    {"RoomListedTwice",
     {{"days/Day_1.json", R"({"rooms": ["Bedroom", "Hall", "Bedroom"]})"}},
     "key \"rooms\": room \"Bedroom\" is listed twice"},
    {"RoomNameLeavesItsFolder",
     {{"days/Day_1.json", R"({"rooms": ["Bedroom", "Hall", "../../templates/Marker"]})"}},
     "key \"rooms\": \"../../templates/Marker\" is not a room name"},
    {"RoomsNotAList",
     {{"days/Day_1.json", R"({"rooms": "Bedroom"})"}},
     "key \"rooms\": expected a list of room names"},
    {"RoomsBelowTheDayRoot",
     {{"days/Day_1.json", R"({"rooms": ["Bedroom", "Hall"], "children": [{"name": "A", "rooms": []}]})"}},
     "object \"Day_1/A\": key \"rooms\": rooms belong on the day's root object"},
    {"RoomFileNamesAnotherRoom",
     {{"rooms/Day_1/Hall.json", R"({"name": "Kitchen"})"}},
     "/rooms/Day_1/Hall.json: key \"name\": \"Kitchen\" differs from the file name \"Hall\""},
    {"RoomThatNoDayNames",
     {{"rooms/Day_1/Attic.json", R"({"name": "Attic"})"}},
     "/rooms/Day_1/Attic.json: room \"Attic\" is not in the \"rooms\" list of "},
    {"RoomFolderWithoutDay",
     {{"rooms/Day_9/Attic.json", R"({"name": "Attic"})"}},
     "/rooms/Day_9: no day file "},
    {"DayAndTemplateOfOneName",
     {{"templates/Day_1.json", R"({"name": "Day_1"})"}},
     "another file already gives the template \"Day_1\""},
    {"FaultInsideARoomNamesTheRoomFile",
     {{"rooms/Day_1/Hall.json", R"({"children": [{"name": "Door", "components": [
         {"class": "Holder", "fields": {"target": "Bedroom/Window"}}]}]})"}},
     "/rooms/Day_1/Hall.json: object \"Day_1/Hall/Door\": component \"Holder\": field \"target\": "
     "no object at path \"Bedroom/Window\""},
    {"LateCheckInsideARoomNamesTheRoomFile",
     {{"rooms/Day_1/Hall.json", R"({"children": [{"name": "Door"}, {"name": "Lamp", "components": [
         {"class": "SpriteRenderer", "fields": {"sorting_layer": "Ceiling"}}]}]})"}},
     "/rooms/Day_1/Hall.json: object \"Day_1/Hall/Lamp\": component \"SpriteRenderer\": field \"sorting_layer\": "
     "no sorting layer \"Ceiling\""},
    {"UnknownKeyInARoomFile",
     {{"rooms/Day_1/Hall.json", R"({"floor": "wood"})"}},
     "/rooms/Day_1/Hall.json: object \"Day_1/Hall\": unknown key \"floor\""},
    {"InvalidJsonInARoomFile",
     {{"rooms/Day_1/Hall.json", "{\"name\": \"Hall\",,}"}},
     "/rooms/Day_1/Hall.json: line 1, column 17: invalid JSON"},
};

// RoomFiles already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenRoomFiles : public RoomFiles, public testing::WithParamInterface<BrokenRoomCase> {};

TEST_P(BrokenRoomFiles, StopTheLoadNamingTheFileAndPlace) {
    // Runs after SetUp has written the good files, so the case's files win.
    folder.write_all(GetParam().files);
    Scene scene;
    try {
        Content::load(folder.path(), nullptr, nullptr, &scene);
        FAIL() << "loaded without an error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // The message must start with the folder's path, which shows that it names a file inside
        // it.
        EXPECT_EQ(message.rfind(folder.path().generic_string(), 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    // Loader's Probe would write to the journal if it came alive, so an empty journal shows that
    // the load stopped before any object did.
    EXPECT_TRUE(journal().empty()) << "no hook may run for broken content";
}

// The name function replaces the default numeric suffixes, so a failing case can be told by its
// name.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenRoomFiles, testing::ValuesIn(broken_room_cases),
                         [](const testing::TestParamInfo<BrokenRoomCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::content_test
