/*
 * Builds a small content tree in the temp folder and checks which locations
 * StreamingAssets::read_text will read from it and which it refuses. The fixture sets the tree as
 * the root, which is shared static state, so it is cleared again after each test. A refusal shows
 * in two places, an empty result and a captured log line, so the table tests clear the log before
 * each row and then compare both. One test moves a folder about from a second thread while
 * reading, and the last ones cover log wording, the request wrapper and an unset root.
 */
#include "engine/services/streaming_assets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, so the byte order mark and the \r\n in the test texts reach
// the disk unchanged.
void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The root sits two levels below base_, which leaves room for files that are outside the root yet
// still removed with base_ at the end.
class StreamingAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::set_echo(false);
        log::clear_capture();
        base_ = fs::temp_directory_path() / ("mindrooms-assets-" + std::to_string(::getpid()));
        // A run that died early may have left a folder under the same process id.
        fs::remove_all(base_);
        root_ = base_ / "content" / "StreamingAssets";
        // The mark at the front must be gone from the text read, while the \r\n must stay.
        write_file(root_ / "Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt",
                   "\xEF\xBB\xBF"
                   "0) Привет\r\n1) Hi");
        // The same three bytes at the end are ordinary text here and must survive, so a reader may
        // strip them at the start but not elsewhere.
        write_file(root_ / "Dialoge/Day_1/Bedroom/Neighbour/Start/en_US.txt", "0) Hello, \xEF\xBB\xBF");
        write_file(base_ / "secret.txt", "outside");
        // Its name starts like the root's, so only a name-by-name comparison tells them apart.
        write_file(base_ / "content" / "StreamingAssets2" / "evil.txt", "sibling");
        // Through this link "out/secret.txt" looks like a plain location under the root but ends
        // at base_/secret.txt.
        fs::create_directory_symlink(base_, root_ / "out");
        fs::create_directory_symlink(base_ / "content" / "StreamingAssets2", root_ / "sibling");
        // This link stays under the root, so reading through it must work without a warning.
        fs::create_directory_symlink(root_ / "Dialoge", root_ / "alias");
        StreamingAssets::set_root(root_);
    }
    void TearDown() override {
        StreamingAssets::set_root({});
        fs::remove_all(base_);
    }
    fs::path base_;
    fs::path root_;
};

TEST_F(StreamingAssetsTest, LocationsStayInsideTheFolder) {
    struct Case {
        std::string location;
        std::optional<std::string> text;
        std::string warning;
    };
    // An empty warning means the read succeeds silently. The explicit length 19 (14 characters,
    // the zero byte, then 4) keeps the zero byte in the string; without it the location would end
    // at "ru.txt".
    const std::vector<Case> cases = {
        {"Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt", "0) Привет\r\n1) Hi", ""},
        {"alias/Day_1/Bedroom/Neighbour/Start/ru.txt", "0) Привет\r\n1) Hi", ""},
        {"Dialoge/Day_1/Bedroom/Neighbour/Start/en_US.txt", "0) Hello, \xEF\xBB\xBF", ""},
        {"../secret.txt", std::nullopt, "contains \"..\""},
        {"Dialoge/../../../secret.txt", std::nullopt, "contains \"..\""},
        {"Dialoge/./Day_1/Bedroom/Neighbour/Start/ru.txt", std::nullopt, "contains \".\""},
        {(base_ / "secret.txt").string(), std::nullopt, "it is absolute"},
        {"Dialoge\\Day_1\\Bedroom\\Neighbour\\Start\\ru.txt", std::nullopt, "backslash"},
        {"..\\secret.txt", std::nullopt, "backslash"},
        {"Dialoge//Day_1/Bedroom/Neighbour/Start/ru.txt", std::nullopt, "empty name"},
        {"Dialoge/Day_1/", std::nullopt, "empty name"},
        {"", std::nullopt, "it is empty"},
        {"C:/secret.txt", std::nullopt, "colon"},
        {std::string("Dialoge/ru.txt\0.png", 19), std::nullopt, "control character"},
        {"out/secret.txt", std::nullopt, "leads outside"},
        {"sibling/evil.txt", std::nullopt, "leads outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("location " + c.location);
        log::clear_capture();
        EXPECT_EQ(StreamingAssets::read_text(c.location), c.text);
        if (c.warning.empty()) {
            EXPECT_TRUE(log::captured().empty());
        } else {
            // Asserted, not expected, because the next lines index the first entry. It also holds
            // a refusal to one log line.
            ASSERT_EQ(log::captured().size(), 1u);
            EXPECT_EQ(log::captured()[0].level, log::Level::warning);
            EXPECT_NE(log::captured()[0].text.find(c.warning), std::string::npos) << log::captured()[0].text;
        }
    }
}

// What is opened is checked, not the name: each fault says what it is, and only a way out says "outside".
TEST_F(StreamingAssetsTest, LinksLoopsAndSpecialFilesAreToldApart) {
    // A hard link has no target to follow, so its resolved path lies under the root although the
    // content is that of the outside file.
    fs::create_hard_link(base_ / "secret.txt", root_ / "Dialoge/hard.txt");
    // Relative targets are taken from the link's own folder, so these two point at each other and
    // never reach a file.
    fs::create_symlink("loop_b", root_ / "loop_a");
    fs::create_symlink("loop_a", root_ / "loop_b");
    fs::create_symlink("../secret.txt", root_ / "up.txt");
    fs::create_symlink("Dialoge/Day_1/Bedroom/Neighbour/Start/en_US.txt", root_ / "short.txt");
    // A plain blocking open of a pipe for reading waits for a writer, and none ever comes here;
    // the read must report it and return.
    ASSERT_EQ(mkfifo((root_ / "pipe.txt").c_str(), 0600), 0);
    struct Case {
        std::string location;
        std::optional<std::string> text;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"Dialoge/hard.txt", std::nullopt, "leads outside"},
        {"up.txt", std::nullopt, "leads outside"},
        {"short.txt", "0) Hello, \xEF\xBB\xBF", ""},
        {"loop_a", std::nullopt, "a loop of symbolic links"},
        {"loop_a/ru.txt", std::nullopt, "a loop of symbolic links"},
        {"Dialoge/" + std::string(300, 'n') + ".txt", std::nullopt, "a name too long"},
        {"pipe.txt", std::nullopt, "no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("location " + c.location.substr(0, 40));
        log::clear_capture();
        EXPECT_EQ(StreamingAssets::read_text(c.location), c.text);
        if (c.warning.empty()) {
            EXPECT_TRUE(log::captured().empty());
        } else {
            ASSERT_EQ(log::captured().size(), 1u);
            EXPECT_NE(log::captured()[0].text.find(c.warning), std::string::npos) << log::captured()[0].text;
        }
    }
}

// A folder swapped for a link to outside while reading: every read gives the file inside or nothing.
TEST_F(StreamingAssetsTest, AFolderSwappedForALinkMidReadNeverReadsOutside) {
    // Same file name as the one inside, so a read that follows the swapped link would return
    // "outside" and not just fail.
    write_file(base_ / "Start/ru.txt", "outside");
    const fs::path folder = root_ / "Dialoge/Day_1/Bedroom/Neighbour/Start";
    const fs::path parked = root_ / "parked";
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            // The folder has to be moved away before the link can take its name, and the link
            // removed before the folder returns. Removing the link leaves its target alone.
            fs::rename(folder, parked);
            fs::create_directory_symlink(base_ / "Start", folder);
            fs::remove(folder);
            fs::rename(parked, folder);
        }
    });
    int inside = 0;
    for (int i = 0; i < 3000; ++i) {
        // No text is a valid result here, since the name is missing for a moment between the steps
        // of a swap.
        std::optional<std::string> text = StreamingAssets::read_text("Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt");
        if (text) {
            ASSERT_EQ(*text, "0) Привет\r\n1) Hi") << "read " << i;
            ++inside;
        }
    }
    stop = true;
    swapper.join();
    // Without this the test would pass even if all the reads had been refused.
    EXPECT_GT(inside, 0);
}

TEST_F(StreamingAssetsTest, RefusalNamesTheLocation) {
    EXPECT_FALSE(StreamingAssets::read_text("out/secret.txt"));
    EXPECT_TRUE(log::find("\"out/secret.txt\""));
    EXPECT_FALSE(StreamingAssets::read_text("bad\x01name"));
    // Shown escaped, so the log line stays one clean line.
    EXPECT_TRUE(log::find("bad\\x01name"));
}

TEST_F(StreamingAssetsTest, MissingFileWarnsWithTheFullLocation) {
    const std::string location = "Dialoge/Day_1/Bedroom/Neighbour/Nowhere/ru_RU.txt";
    EXPECT_FALSE(StreamingAssets::read_text(location));
    EXPECT_TRUE(log::find((root_ / location).string()));
    // A folder is no file either.
    EXPECT_FALSE(StreamingAssets::read_text("Dialoge/Day_1"));
    // The path exists, yet a folder gets the "no file" wording too.
    EXPECT_TRUE(log::find("no file " + (root_ / "Dialoge/Day_1").string()));
}

TEST_F(StreamingAssetsTest, RequestIsDoneAtOnce) {
    const TextRequest good = StreamingAssets::request_text("Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt");
    EXPECT_TRUE(good.done);
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.text, "0) Привет\r\n1) Hi");
    const TextRequest missing = StreamingAssets::request_text("Dialoge/none.txt");
    EXPECT_TRUE(missing.done);
    // Both requests are done at once, so ok is what tells a failed one from a loaded one; the text
    // is merely empty.
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(missing.location, "Dialoge/none.txt");
}

TEST_F(StreamingAssetsTest, NoRootReadsNothing) {
    StreamingAssets::set_root({});
    EXPECT_FALSE(StreamingAssets::read_text("Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt"));
    EXPECT_EQ(log::captured().size(), 1u);
}

}  // namespace
}  // namespace engine
