// Content a careless or hostile author could write: special files, links, deep chains, broken images
// and a field set twice. Each stops the load with a message naming the file, or loads soundly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "content_folder.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/tiled/tiled_map_reader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/render_device.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

// Writes faulty or extreme content into a temporary folder and checks how the load ends. Most
// tests go through load_error(), which turns a ContentError into its message and a successful load
// into "", so one comparison covers both outcomes. Frames and images are tested against the
// fixture's real PNG, read here as raw bytes so that cases can cut or damage it. The last test
// calls the Tiled reader directly, without a folder.
std::string fixture_png() {
    std::ifstream in(FIXTURE_CONTENT "/sprites/shapes.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sheet of one frame `w` x `h` at `x`, `y` on the fixture's 100 x 34 image.
std::string sheet_with_frame(int x, int y, int w, int h) {
    // The numbers go in unchecked, so a case can ask for a frame that does not fit: (1, 0, 100,
    // 34) gives "x": 1 with "w": 100.
    return R"({"frames": {"f": {"frame": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "w": )" + std::to_string(w) + R"(, "h": )" + std::to_string(h) +
           R"(}}}, "meta": {"image": "shapes.png"}})";
}

class HostileContent : public testing::Test {
protected:
    void SetUp() override {
        register_test_classes();
        // An empty scene that loads by itself, so an error can come only from what a test adds.
        folder.write("scene.json", R"({"objects": []})");
    }
    // The message of the load's ContentError, or "" when it loaded.
    std::string load_error(RenderDevice* render = nullptr) { return load_error_of(folder, render); }
    // Other exceptions are let through on purpose: a library exception that escapes the loader
    // must fail the test and not pass for a message.
    std::string load_error_of(const ContentFolder& f, RenderDevice* render = nullptr) {
        try {
            Content::load(f.path(), render, nullptr, &scene);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Uses forward slashes, the form in which the messages print paths.
    std::string in_folder(const std::string& relative) const {
        return (folder.path() / relative).generic_string();
    }
    ContentFolder folder;
    Scene scene;
};

// "C" and "C/" are different keys in JSON but lead to the same child, so one field is set twice in
// one load. References are resolved later than lists are read, so those still waiting for the
// first list's three places must not outlive it.
TEST_F(HostileContent, AFieldOverriddenTwiceThroughTwoSpellingsOfOneChildKeepsTheLastList) {
    folder.write_all({{"templates/Box.json", R"({"name": "Box", "children": [
                          {"name": "C", "components": [{"class": "Holder"}]}, {"name": "D"}, {"name": "E"}]})"},
                      {"scene.json", R"({"objects": [{"template": "Box", "overrides": {
                          "C": {"Holder": {"targets": ["Box/D", "Box/E", "Box/D"]}},
                          "C/": {"Holder": {"targets": ["Box/E"]}}}}]})"}});
    // Under the address sanitizer the first list's pending references wrote into freed memory.
    Content content = Content::load(folder.path(), nullptr, nullptr, &scene);
    // The content's own root is checked, without build_scene(), because the references are already
    // resolved when the load returns.
    const Object* template_box = content.scene_roots().front();
    const auto* holder = template_box->find_child("C")->get_component<Holder>();
    // One entry means the second list replaced the first; appending would give four.
    ASSERT_EQ(holder->targets.size(), 1u);
    EXPECT_EQ(holder->targets[0].get(), template_box->find_child("E"));
}

TEST_F(HostileContent, SpecialFilesAndLinkLoopsAreRefusedByName) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        const char* fault;
    };
    // Opening a FIFO for reading waits until something writes to it, so a loader that opened
    // before checking the file type would hang here. The loop is a link whose target is its own
    // file name, and the dangling link points at a file that was never made.
    const Case cases[] = {
        {"a FIFO as settings.json", "settings.json",
         [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         ": is a FIFO, not a regular file"},
        {"a FIFO as a template", "templates/T.json",
         [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         ": is a FIFO, not a regular file"},
        {"a link loop among the sprite sheets", "sprites/loop.json",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); },
         ": is a loop of symbolic links"},
        {"a dangling link as a sound", "sounds/gone.wav",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere.wav", p); },
         ": not found"},
        {"a FIFO as the scene", "scene.json",
         [](const std::filesystem::path& p) {
             // SetUp-like content already put a scene.json here, and mkfifo fails on a name that
             // exists.
             std::filesystem::remove(p);
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         ": scene file is a FIFO, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because a special file left from one case would stop the
        // load of the next.
        ContentFolder fresh;
        fresh.write("scene.json", R"({"objects": []})");
        // Neither mkfifo nor create_symlink makes missing parent folders.
        std::filesystem::create_directories((fresh.path() / c.file).parent_path());
        c.make(fresh.path() / c.file);
        // The whole message is compared, so it must begin with the file's path and hold nothing
        // beyond the fault.
        EXPECT_EQ(load_error_of(fresh), (fresh.path() / c.file).generic_string() + c.fault);
    }
}

TEST_F(HostileContent, ALongChainOfTemplatesHoldingTemplatesIsRefused) {
    for (int i = 0; i < 100; ++i) {
        // T0 holds T1, T1 holds T2 and so on; T99 holds nothing, so the chain is long but ends and
        // is not a cycle.
        const std::string inner = i == 99 ? "" : R"(, "children": [{"template": "T)" + std::to_string(i + 1) + "\"}]";
        folder.write("templates/T" + std::to_string(i) + ".json", R"({"name": "N")" + inner + "}");
    }
    const std::string error = load_error();
    EXPECT_NE(error.find("templates hold templates more than 64 deep: T0 -> ... -> T"), std::string::npos)
        << error;
}

TEST_F(HostileContent, CopiesThatWouldNestObjectsTooDeepAreRefused) {
    // 60 levels a template, four templates deep: 240 levels, past the limit of 200.
    for (int t = 0; t < 4; ++t) {
        // The innermost object of T0, T1 and T2 is an instance of the next template; that of T3 is
        // a plain object.
        std::string node = t == 3 ? R"({"name": "L"})" : R"({"template": "T)" + std::to_string(t + 1) + "\"}";
        // Wraps from the inside out. Each file alone stays far below 200 levels and four templates
        // are far below 64, so only the depth added up across the copies can be refused.
        for (int level = 0; level < 59; ++level) node = R"({"name": "L", "children": [)" + node + "]}";
        folder.write("templates/T" + std::to_string(t) + ".json",
                     R"({"name": "R", "children": [)" + node + "]}");
    }
    const std::string error = load_error();
    EXPECT_NE(error.find("would nest objects more than 200 deep"), std::string::npos) << error;
}

TEST_F(HostileContent, ImagesAreDecodedWholeAndFramesMustLieInsideThem) {
    const std::string png = fixture_png();
    // A fixture that could not be opened reads as an empty string, which would make the cut and
    // damaged cases meaningless.
    ASSERT_GT(png.size(), 100u);
    struct Case {
        const char* name;
        std::string image;
        std::string sheet;
        std::string fault;  // "" when it loads
    };
    // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte IHDR chunk, so that
    // case has a size but no pixels. The frame one pixel too wide ends at 1 + 100 = 101 on an
    // image 100 wide. At the largest corner, x + w does not fit in a 32-bit int, so a sum that
    // wrapped to a negative number would seem to lie inside.
    const Case cases[] = {
        {"the whole image and a frame filling it", png, sheet_with_frame(0, 0, 100, 34), ""},
        {"an image cut short", png.substr(0, png.size() / 2), sheet_with_frame(0, 0, 4, 4), "cannot be decoded"},
        {"an image of only its header", png.substr(0, 33), sheet_with_frame(0, 0, 4, 4), "cannot be decoded"},
        {"an image with a damaged checksum",
         [&] {
             std::string bad = png;
             // XOR with a non-zero value always changes the byte, and the file keeps its length,
             // so the damage shows only when the data is checked.
             bad[bad.size() / 2] ^= 0x55;
             return bad;
         }(),
         sheet_with_frame(0, 0, 4, 4), "cannot be decoded"},
        {"not an image", "png", sheet_with_frame(0, 0, 4, 4), "is not a PNG file"},
        {"a frame one pixel too wide", png, sheet_with_frame(1, 0, 100, 34),
         "frame \"f\": 100x34 at 1,0 reaches past the image (100x34)"},
        {"a frame below the image", png, sheet_with_frame(0, 40, 4, 4), "reaches past the image"},
        {"a frame at the largest corner", png, sheet_with_frame(2147483647, 0, 2147483647, 4),
         "reaches past the image"},
        {"a frame left of the image", png, sheet_with_frame(-1, 0, 4, 4),
         "frame \"f\": frame starts left of or above the image"},
    };
    // With a render device the load decodes the images; load_error() without one would not reach
    // these faults.
    NullRenderDevice render;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("sprites/shapes.png", c.image);
        folder.write("sprites/shapes.json", c.sheet);
        const std::string error = load_error(&render);
        if (c.fault.empty()) {
            EXPECT_EQ(error, "");
        } else {
            // rfind(..., 0) == 0 means "starts with". The message names the sheet, even when the
            // fault is in the PNG it refers to.
            EXPECT_EQ(error.rfind(in_folder("sprites/shapes.json") + ": ", 0), 0u) << error;
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        }
        // Gives the next case a device without anything from this one.
        render = NullRenderDevice();
    }
}

TEST_F(HostileContent, ASheetImageLinkedFromOutsideTheFolderIsRefused) {
    // The folder's path is "<temp>/content", so this lands beside it, still inside the temporary
    // root.
    folder.write("../outside.png", fixture_png());
    folder.write("sprites/linked.json", R"({"frames": {}, "meta": {"image": "linked.png"}})");
    // The sheet's own text, "linked.png", looks like a plain neighbour. Only following the link
    // shows that it leads out.
    std::filesystem::create_symlink(folder.path().parent_path() / "outside.png",
                                    folder.path() / "sprites/linked.png");
    // No render device is passed, so the link is refused even when the image would not be decoded.
    EXPECT_EQ(load_error(), in_folder("sprites/linked.json") +
                                ": \"meta\": image \"linked.png\" leads outside the content folder");
}

// Found by the fuzzer: a number beyond a double escaped the Tiled reader as a library exception.
TEST(HostileTiledMap, ANumberBeyondADoubleIsAContentError) {
    try {
        // The largest double is about 1.8e308, so 1e400 is well-formed JSON that cannot be stored.
        // The second argument only names the source in messages; no such file is read.
        read_tiled_map(R"({"type": "map", "orientation": "isometric", "width": 1e400})", "room.tmj");
        FAIL() << "read without an error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("room.tmj: invalid JSON"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::content_test
