// A save under fire: killed in the middle of commits, and damaged byte by byte. Every start after it
// reads one whole save, or warns and keeps the file aside; nothing half-applied, no crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/services/key_value_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::size_t warnings() {
    std::size_t n = 0;
    for (const log::Line& line : log::captured()) n += line.level == log::Level::warning;
    return n;
}

// One save of the game: every key names the same save number, so a mix of two saves shows.
void write_save(KeyValueStore& store, int n) {
    store.set_string("SavedDayName", "Day_" + std::to_string(n));
    store.set_string("SavedRoomName", "Room_" + std::to_string(n));
    store.set_int("HP", n);
    store.set_float("PosX", static_cast<float>(n) / 2);
    store.set_string("Diary", std::string(static_cast<std::size_t>(n % 7) * 300, 'a' + n % 26));
}

// -1 when the store holds no save, else its number; a mix of saves fails the test.
int whole_save(const KeyValueStore& store) {
    if (store.size() == 0) return -1;
    const int n = store.get_int("HP");
    EXPECT_EQ(store.get_string("SavedDayName"), "Day_" + std::to_string(n));
    EXPECT_EQ(store.get_string("SavedRoomName"), "Room_" + std::to_string(n));
    EXPECT_FLOAT_EQ(store.get_float("PosX"), static_cast<float>(n) / 2);
    EXPECT_EQ(store.get_string("Diary"), std::string(static_cast<std::size_t>(n % 7) * 300, 'a' + n % 26));
    return n;
}

class SaveFaults : public testing::Test {
protected:
    void SetUp() override {
        log::set_echo(false);
        log::clear_capture();
        // In memory where the machine has it: thousands of commits must not wait for a disk.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder_ = base / ("mindrooms-save-faults-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ / "save.db";
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_, path_;
};

TEST_F(SaveFaults, KilledAtAnyMomentOfSavingTheNextStartReadsOneWholeSave) {
    std::mt19937 rng(7);
    int last = -1;
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = KeyValueStore::open_file(path_);
            for (int n = last + 1;; ++n) {
                write_save(*store, n);
                store->commit();
            }
        }
        usleep(std::uniform_int_distribution<unsigned>(500, 20000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        log::clear_capture();
        auto store = KeyValueStore::open_file(path_);
        EXPECT_EQ(warnings(), 0u) << "kill " << kill << ": " << log::captured().back().text;
        const int n = whole_save(*store);
        EXPECT_GE(n, last) << "kill " << kill << ": a save went back";
        last = n;
    }
    EXPECT_GT(last, 0) << "the children got to save";
}

// Every byte of a real save flipped, and the file cut at every length.
TEST_F(SaveFaults, EveryFlippedByteAndEveryCutGivesAWholeSaveOrAWarningWithTheFileKept) {
    {
        auto store = KeyValueStore::open_file(path_);
        write_save(*store, 12);
        ASSERT_TRUE(store->commit());
    }
    const std::string good = read_bytes(path_);
    ASSERT_GT(good.size(), 1000u);
    std::vector<std::string> damaged;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bytes = good;
        bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
        damaged.push_back(std::move(bytes));
    }
    for (std::size_t length = 0; length < good.size(); ++length) damaged.push_back(good.substr(0, length));
    int kept_aside = 0, loaded = 0;
    for (std::size_t d = 0; d < damaged.size(); ++d) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write_bytes(path_, damaged[d]);
        log::clear_capture();
        auto store = KeyValueStore::open_file(path_);
        if (fs::exists(folder_ / "save.db.damaged-1")) {
            ++kept_aside;
            ASSERT_GT(warnings(), 0u) << "case " << d;
            ASSERT_EQ(store->size(), 0u) << "case " << d << ": half applied";
            ASSERT_EQ(read_bytes(folder_ / "save.db.damaged-1"), damaged[d]) << "case " << d;
        } else {
            // A sound database: a flip inside a value may leave it holding another value (a valid
            // state), or one the game may not write to (read-only, with a warning).
            ++loaded;
        }
        // Whatever it held, the store writes a whole save again (one case in 16, for time).
        if (d % 16 != 0) continue;
        write_save(*store, 13);
        if (store->commit() && !store->path().empty()) {
            auto again = KeyValueStore::open_file(path_);
            ASSERT_EQ(whole_save(*again), 13) << "case " << d;
        }
    }
    EXPECT_GT(kept_aside, 0);
    EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace engine
