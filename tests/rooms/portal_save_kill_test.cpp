// A portal crossing killed while it saves: the game walks into the thought space and back over and
// over, on a store file, and is killed (SIGKILL) at random moments. The store then holds one whole save
// of the hall, and what was stored before the crossings is still there.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/services/key_value_store.h"
#include "rooms/portal_scene.h"
#include "story/SaveManager.h"

namespace {

class PortalSaveKill : public rooms_test::PortalScene {
protected:
    // The child: Vera stands on a new spot for each round trip, so each save is told apart by it.
    [[noreturn]] void cross_forever(const std::filesystem::path& path) {
        engine::log::set_echo(false);
        engine::set_store(engine::KeyValueStore::open_file(path));
        for (int n = static_cast<int>(engine::store().get_float("SavedPlayerPositionX")) + 1;; ++n) {
            hallCharacter->set_position({static_cast<float>(n), static_cast<float>(-n), 0});
            portal_of(hallPortal).StartCogiTran();  // saves on leaving the hall
            finish_passage();
            portal_of(thoughtPortal).StartCogiTran();
            finish_passage();  // saves on coming back
        }
    }
};

TEST_F(PortalSaveKill, AKilledCrossingLeavesAWholeSaveAndWhatWasStoredBefore) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mindrooms_portal_kill_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "save.db";
    {
        auto store = engine::KeyValueStore::open_file(path);
        store->set_string("LanguageName", "en_US");
        store->set_int("Day_1_Box", 1);
        store->commit();
    }
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> delay_us(2000, 40000);
    int last = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) cross_forever(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must still have been crossing";

        auto store = engine::KeyValueStore::open_file(path);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        EXPECT_EQ(store->get_string("LanguageName"), "en_US");
        EXPECT_EQ(store->get_int("Day_1_Box"), 1);
        const float x = store->get_float("SavedPlayerPositionX");
        if (x == 0) continue;  // killed before the first save
        EXPECT_EQ(store->get_string("SavedRoomName"), "Hall");
        EXPECT_FLOAT_EQ(store->get_float("SavedPlayerPositionY"), -x) << "both halves of one save";
        EXPECT_EQ(store->get_int(SaveManager::kFormatKey), SaveManager::kFormatVersion);
        EXPECT_GE(static_cast<int>(x), last) << "a whole save is never lost";
        last = static_cast<int>(x);
    }
    EXPECT_GT(last, 0) << "some crossings saved";
    std::filesystem::remove_all(dir);
}

}  // namespace
