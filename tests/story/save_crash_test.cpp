// A save killed at any moment: the game process is killed (SIGKILL) at random moments while it saves
// over and over, and each time the store opens as it is and holds one whole save, never a mix.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "story/SaveManager.h"
#include "story/save_scene.h"

namespace {

// The child: saves with a growing counter until it is killed, and tells the parent after each save
// (the pipe never blocks it: a full pipe just drops the news).
[[noreturn]] void save_forever(const std::filesystem::path& path, int saved_fd) {
    engine::log::set_echo(false);
    engine::set_store(engine::KeyValueStore::open_file(path));
    story_test::SaveScene s;
    for (int n = engine::store().get_int("HP") + 1;; ++n) {
        s.become(n);
        SaveManager::Save();
        const char done = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(saved_fd, &done, 1);
    }
}

TEST(SaveCrash, AKilledSaveLeavesTheOldSaveOrTheNewOneWhole) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mindrooms_kill_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "save.db";
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> delay_us(500, 25000);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        ASSERT_EQ(::fcntl(saved[1], F_SETFL, O_NONBLOCK), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            save_forever(path, saved[1]);
        }
        ::close(saved[1]);
        // A slow machine (sanitizers, a loaded CI) must not turn every kill into one before the first
        // save: wait for one whole save, then kill at a random moment of the saves after it.
        pollfd first{saved[0], POLLIN, 0};
        const int first_saved = ::poll(&first, 1, 60000);
        if (first_saved == 1) std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(saved[0]);
        ASSERT_EQ(first_saved, 1) << "the child saved nothing within a minute";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must still have been saving";

        auto store = engine::KeyValueStore::open_file(path);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        const int n = store->get_int("HP");
        ASSERT_GT(n, 0) << "the child finished a save, and a finished save is never lost";
        EXPECT_GE(n, last) << "a whole save is never lost";
        last = n;
        EXPECT_EQ(store->get_string("SavedRoomName"), "Room_" + std::to_string(n));
        EXPECT_EQ(store->get_string("SavedDayName"), "Day_1");
        EXPECT_FLOAT_EQ(store->get_float("SavedPlayerPositionX"), static_cast<float>(n));
        EXPECT_FLOAT_EQ(store->get_float("SavedPlayerPositionY"), static_cast<float>(-n));
        EXPECT_EQ(store->get_string("SavedPlayerUpDimention"), n % 2 == 1 ? "Up" : "Down");
        EXPECT_EQ(store->get_string("SavedPlayerRightDimention"), n % 3 == 0 ? "Right" : "Left");
        EXPECT_EQ(store->get_int(SaveManager::kFormatKey), SaveManager::kFormatVersion);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
