#include "engine/services/streaming_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class StreamingAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::set_echo(false);
        log::clear_capture();
        base_ = fs::temp_directory_path() / ("mindrooms-assets-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        root_ = base_ / "content" / "StreamingAssets";
        write_file(root_ / "Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt",
                   "\xEF\xBB\xBF"
                   "0) Привет\r\n1) Hi");
        write_file(root_ / "Dialoge/Day_1/Bedroom/Neighbour/Start/en_US.txt", "0) Hello, \xEF\xBB\xBF");
        write_file(base_ / "secret.txt", "outside");
        // Its name starts like the root's, so only a name-by-name comparison tells them apart.
        write_file(base_ / "content" / "StreamingAssets2" / "evil.txt", "sibling");
        fs::create_directory_symlink(base_, root_ / "out");
        fs::create_directory_symlink(base_ / "content" / "StreamingAssets2", root_ / "sibling");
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
            ASSERT_EQ(log::captured().size(), 1u);
            EXPECT_EQ(log::captured()[0].level, log::Level::warning);
            EXPECT_NE(log::captured()[0].text.find(c.warning), std::string::npos) << log::captured()[0].text;
        }
    }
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
    EXPECT_TRUE(log::find("no file " + (root_ / "Dialoge/Day_1").string()));
}

TEST_F(StreamingAssetsTest, RequestIsDoneAtOnce) {
    const TextRequest good = StreamingAssets::request_text("Dialoge/Day_1/Bedroom/Neighbour/Start/ru.txt");
    EXPECT_TRUE(good.done);
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.text, "0) Привет\r\n1) Hi");
    const TextRequest missing = StreamingAssets::request_text("Dialoge/none.txt");
    EXPECT_TRUE(missing.done);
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
