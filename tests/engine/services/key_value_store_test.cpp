/*
 * Exercises KeyValueStore, which answers typed reads from memory and writes its changes to an
 * SQLite file on commit. One fixture runs the same expectations against an in-memory and a file
 * store; the other gives each test its own folder and reads the file back through a second store
 * object, so the checks see what really reached the disk. The later tests damage the file, block
 * its journal or make it unwritable, then compare what the store returns, what is left on disk and
 * which warnings were logged. The log capture is shared by the whole process, so tests that repeat
 * a scenario clear it first.
 */
#include "engine/core/context.h"
#include "engine/services/key_value_store.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id keeps parallel test processes apart. Within one process the same name gives the
// same folder, emptied again, so a second call wipes what the first caller put there.
fs::path fresh_folder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("mindrooms-store-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Reads the file without any conversion, so damaged files can be compared byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is flushed and closed on return, so a store can open
// the file right afterwards.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The text may stand anywhere in the log, but the level is read from the newest line only, so call
// this before anything else is logged. Finding the text first also guarantees that back() has a
// line to return.
bool warned_about(const std::string& text) {
    return log::find(text) && log::captured().back().level == log::Level::warning;
}

// The behaviour both kinds of store share.
class StoreKinds : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        log::set_echo(false);
        // The suffix is 0 or 1, so the two kinds never share a folder.
        folder_ = fresh_folder("kinds" + std::to_string(GetParam()));
        store_ = GetParam() ? KeyValueStore::open_file(folder_ / "save.db") : KeyValueStore::in_memory();
    }
    void TearDown() override {
        // Destroying a store commits what is pending, so it has to go while its folder still
        // exists.
        store_.reset();
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreKinds, MissingKeysReadAsDefaults) {
    EXPECT_EQ(store_->get_int("HP"), 0);
    EXPECT_EQ(store_->get_float("SavedPlayerPositionX"), 0.0f);
    EXPECT_EQ(store_->get_string("SavedDayName"), "");
    EXPECT_FALSE(store_->has_key("HP"));
}

TEST_P(StoreKinds, ValuesKeepTheirType) {
    store_->set_int("HP", 7);
    store_->set_float("SavedPlayerPositionX", -3.25f);
    store_->set_string("SavedDayName", "Day_2");
    EXPECT_EQ(store_->get_int("HP"), 7);
    EXPECT_EQ(store_->get_float("SavedPlayerPositionX"), -3.25f);
    EXPECT_EQ(store_->get_string("SavedDayName"), "Day_2");
    // Read as another type: the default, not a conversion.
    EXPECT_EQ(store_->get_string("HP"), "");
    EXPECT_EQ(store_->get_float("HP"), 0.0f);
    EXPECT_EQ(store_->get_int("SavedDayName"), 0);
    // Writing another type replaces the value.
    store_->set_string("HP", "ten");
    EXPECT_EQ(store_->get_int("HP"), 0);
    EXPECT_EQ(store_->get_string("HP"), "ten");
}

TEST_P(StoreKinds, DeleteKeyAndDeleteAll) {
    store_->set_int("a", 1);
    store_->set_int("b", 2);
    store_->delete_key("a");
    // Deleting a key that was never written is allowed and disturbs nothing.
    store_->delete_key("never written");
    EXPECT_FALSE(store_->has_key("a"));
    EXPECT_TRUE(store_->has_key("b"));
    store_->delete_all();
    EXPECT_FALSE(store_->has_key("b"));
    EXPECT_EQ(store_->size(), 0u);
    // An empty string is a value, so the key exists.
    store_->set_string("LanguageName", "");
    EXPECT_TRUE(store_->has_key("LanguageName"));
    EXPECT_TRUE(store_->commit());
}

TEST_P(StoreKinds, OnlyAChangedValueIsPending) {
    const float nan = std::nanf("");
    store_->set_int("HP", 3);
    store_->set_float("X", 1.5f);
    store_->set_float("Lost", nan);
    store_->set_string("SavedDayName", "Day_1");
    // This commit is the baseline; the cases below are judged by whether they change anything
    // against it.
    ASSERT_TRUE(store_->commit());
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&)> write;
        bool pending;
    };
    // NaN is unequal to itself and minus zero equals zero, so a plain == on floats would get both
    // of those cases wrong: the same NaN would count as a change and the new sign would not.
    const Case cases[] = {
        {"the same int", [](KeyValueStore& s) { s.set_int("HP", 3); }, false},
        {"the same float", [](KeyValueStore& s) { s.set_float("X", 1.5f); }, false},
        {"the same NaN", [nan](KeyValueStore& s) { s.set_float("Lost", nan); }, false},
        {"the same string", [](KeyValueStore& s) { s.set_string("SavedDayName", "Day_1"); }, false},
        {"a missing key deleted", [](KeyValueStore& s) { s.delete_key("never written"); }, false},
        {"another int", [](KeyValueStore& s) { s.set_int("HP", 4); }, true},
        {"minus zero over zero", [](KeyValueStore& s) {
             // X held 1.5 before, so writing zero is a change of its own. Committing it here
             // leaves only the step from 0.0 to -0.0 for the check.
             s.set_float("X", 0.0f);
             s.commit();
             s.set_float("X", -0.0f);
         }, true},
        {"the same number as another type", [](KeyValueStore& s) { s.set_float("HP", 3.0f); }, true},
        {"a string to empty", [](KeyValueStore& s) { s.set_string("SavedDayName", ""); }, true},
        {"a new key with a default value", [](KeyValueStore& s) { s.set_int("Fresh", 0); }, true},
        {"a key deleted", [](KeyValueStore& s) { s.delete_key("HP"); }, true},
        {"everything deleted", [](KeyValueStore& s) { s.delete_all(); }, true},
    };
    // The cases run in order on one store, and the commit at the end of each makes its result the
    // starting point of the next. A new case therefore has to fit the values left by those above
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write(*store_);
        EXPECT_EQ(store_->has_pending(), c.pending);
        ASSERT_TRUE(store_->commit());
    }
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndFile, StoreKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

class StoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        context().reset();
        // Naming the folder after the running test keeps the tests of this fixture from seeing
        // each other's files.
        folder_ = fresh_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path_ = folder_ / "save.db";
    }
    void TearDown() override {
        context().reset();
        fs::remove_all(folder_);
    }
    // Opens the same file with a separate store object. It may be called while another store has
    // the file open, and then sees only what that one has committed.
    std::unique_ptr<KeyValueStore> reopen() { return KeyValueStore::open_file(path_); }

    fs::path folder_;
    fs::path path_;
};

TEST_F(StoreFile, SurvivesARestart) {
    // The text holds a zero byte, at which a string built without a length would end. The 15 bytes
    // are 4 for the two letters before it, the zero itself and 10 for the five letters after it,
    // in UTF-8.
    const std::string text_with_zero("Ру\0сский", 15);
    {
        auto store = reopen();
        store->set_int("HP", -4);
        // Neither 0.1 nor -12345.678 has an exact binary form, and the reads below compare with
        // plain equality, so a float has to come back without any rounding on its way through the
        // file.
        store->set_float("SavedPlayerPositionX", 0.1f);
        store->set_float("SavedPlayerPositionY", -12345.678f);
        store->set_string("SavedRoomName", "Schlafzimmer (Спальня)");
        store->set_string("Zero", text_with_zero);
        store->set_string("Empty", "");
        ASSERT_TRUE(store->commit());
        EXPECT_FALSE(store->has_pending());
    }
    auto store = reopen();
    EXPECT_EQ(store->get_int("HP"), -4);
    EXPECT_EQ(store->get_float("SavedPlayerPositionX"), 0.1f);
    EXPECT_EQ(store->get_float("SavedPlayerPositionY"), -12345.678f);
    EXPECT_EQ(store->get_string("SavedRoomName"), "Schlafzimmer (Спальня)");
    EXPECT_EQ(store->get_string("Zero"), text_with_zero);
    EXPECT_TRUE(store->has_key("Empty"));
    // The type survives too.
    EXPECT_EQ(store->get_string("HP"), "");
    EXPECT_FALSE(log::find("Store:"));
}

TEST_F(StoreFile, AValueChangedAndChangedBackIsSavedAsItLastWas) {
    auto store = reopen();
    store->set_int("HP", 3);
    ASSERT_TRUE(store->commit());
    store->set_int("HP", 9);
    // This write must replace the pending 9. Skipping it because the file already holds 3 would
    // leave the 9 waiting, and the commit would save that.
    store->set_int("HP", 3);
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(reopen()->get_int("HP"), 3);
    store->set_int("HP", 3);
    EXPECT_FALSE(store->has_pending());
}

TEST_F(StoreFile, WritesReachTheFileOnlyAtCommit) {
    auto store = reopen();
    store->set_int("HP", 3);
    store->set_string("SavedDayName", "Day_1");
    EXPECT_TRUE(store->has_pending());
    EXPECT_EQ(store->get_int("HP"), 3);
    // Another reader of the file sees nothing of a frame that has not ended.
    EXPECT_FALSE(reopen()->has_key("HP"));
    ASSERT_TRUE(store->commit());
    auto other = reopen();
    EXPECT_EQ(other->get_int("HP"), 3);
    EXPECT_EQ(other->get_string("SavedDayName"), "Day_1");
}

TEST_F(StoreFile, DeletionsPersist) {
    {
        auto store = reopen();
        store->set_int("HP", 5);
        store->set_string("LanguageName", "ru_RU");
        store->set_string("SavedDayName", "Day_3");
        ASSERT_TRUE(store->commit());
        // The reset of a new game: wipe everything, write the language back, in the same frame.
        const std::string language = store->get_string("LanguageName");
        // The order of calls has to survive into the commit: were the wipe applied after the
        // write, the language would be lost too. HP and SavedDayName are gone, which leaves the
        // single key counted below.
        store->delete_all();
        store->set_string("LanguageName", language);
        ASSERT_TRUE(store->commit());
    }
    {
        auto store = reopen();
        EXPECT_EQ(store->size(), 1u);
        EXPECT_EQ(store->get_string("LanguageName"), "ru_RU");
        store->delete_key("LanguageName");
        ASSERT_TRUE(store->commit());
    }
    EXPECT_EQ(reopen()->size(), 0u);
}

TEST_F(StoreFile, KeysAndValuesAreNeverSql) {
    // Each text is used as a key and inside a value. Among them are the name of the table itself,
    // something shaped like a statement parameter, and the wildcards of LIKE and GLOB.
    const std::vector<std::string> texts = {
        "'; DROP TABLE kv; --", "Robert\"); DELETE FROM kv WHERE (\"1\"=\"1", "a'b\"c", "?1", "%_*", "kv",
    };
    {
        auto store = reopen();
        store->set_int("HP", 9);
        for (const std::string& text : texts) store->set_string(text, text + "!");
        ASSERT_TRUE(store->commit());
        // The added space makes each of these a key that was never written, so the deletions must
        // remove nothing; the reads after reopening prove it.
        for (const std::string& text : texts) store->delete_key(text + " ");
        ASSERT_TRUE(store->commit());
    }
    auto store = reopen();
    EXPECT_EQ(store->get_int("HP"), 9);
    for (const std::string& text : texts) EXPECT_EQ(store->get_string(text), text + "!") << text;
}

TEST_F(StoreFile, NaNRoundTrips) {
    {
        auto store = reopen();
        // SQLite stores a NaN bound as a floating-point number as NULL, so this value needs more
        // care than other floats to come back from the file. The check uses isnan because NaN does
        // not compare equal to itself.
        store->set_float("odd", std::nanf(""));
        ASSERT_TRUE(store->commit());
    }
    auto store = reopen();
    EXPECT_TRUE(std::isnan(store->get_float("odd")));
    EXPECT_FALSE(log::find("Store:"));
}

// Ways a save file is found damaged, each made from a real store file or raw bytes.
struct Damage {
    const char* name;
    // Creates the damaged file at the given path; the folder is there and empty when it is called.
    std::function<void(const fs::path&)> apply;
    // The part of the warning expected after the path and one space. It may stop in the middle of
    // the message.
    const char* reason;
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. For store files keep both texts the same length, or all that follows in the
// file shifts.
void replace_all(std::string& bytes, const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
}

// The store is closed on return, so callers can edit the file's bytes. They rely on its content:
// the damage messages name the key HP, and the read-only test expects the 8.
void make_good_store(const fs::path& path) {
    auto store = KeyValueStore::open_file(path);
    store->set_int("HP", 8);
    store->commit();
}

// A good store changed by one SQL statement behind the game's back.
void make_store_with(const fs::path& path, const char* sql) {
    // Plain SQL can put in what the typed setters cannot, such as 1099511627776, which is 2 to the
    // 40th and fits SQLite's 64-bit integers but not a 32-bit int.
    make_good_store(path);
    sqlite3* db = nullptr;
    // Inside a helper, ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The list is built on the first call and lives until the process ends, so the returned reference
// stays valid.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"garbage bytes",
         [](const fs::path& path) {
             std::string bytes;
             // 300 times 15 characters make 4500 bytes, well over the 100 bytes of an SQLite file
             // header, so the file is refused for its content and not for being too short.
             for (int i = 0; i < 300; ++i) bytes += "not a database ";
             write_bytes(path, bytes);
         },
         "is not a readable database"},
        {"newer format",
         [](const fs::path& path) {
             make_good_store(path);
             std::string bytes = read_bytes(path);
             // The format version sits big-endian at byte 60 of the file header.
             bytes[60] = 0, bytes[61] = 0, bytes[62] = 0, bytes[63] = 2;
             write_bytes(path, bytes);
         },
         "was written by a newer version of the game (format 2)"},
        {"negative format",
         [](const fs::path& path) {
             make_good_store(path);
             std::string bytes = read_bytes(path);
             // Four bytes of 0xff read as a signed 32-bit number are -1, the value named in the
             // expected message.
             bytes[60] = bytes[61] = bytes[62] = bytes[63] = '\xff';
             write_bytes(path, bytes);
         },
         "has an unknown format number -1"},
        {"a whole number wider than 32 bits",
         [](const fs::path& path) { make_store_with(path, "UPDATE kv SET value = 1099511627776"); },
         "holds a whole number out of range under the key \"HP\""},
        {"a type that is not a number",
         [](const fs::path& path) { make_store_with(path, "UPDATE kv SET type = 'int'"); },
         "has a value of unknown type under the key \"HP\""},
        {"keys out of order, found only by the full check",
         [](const fs::path& path) {
             {
                 // The rows lie in key order. Renaming Key_a to Key_z in the raw bytes leaves each
                 // row readable but gives the order z, b, c, which shows only when neighbouring
                 // keys are compared. The inner block closes the store before its bytes are read.
                 auto store = KeyValueStore::open_file(path);
                 for (const char* key : {"Key_a", "Key_b", "Key_c"}) store->set_int(key, 1);
                 store->commit();
             }
             std::string bytes = read_bytes(path);
             replace_all(bytes, "Key_a", "Key_z");
             write_bytes(path, bytes);
         },
         "is damaged (row not in PRIMARY KEY order for kv; "},
        {"foreign tables",
         [](const fs::path& path) {
             make_good_store(path);
             std::string bytes = read_bytes(path);
             // The kv table is still there, but with format number 0 the file no longer says that
             // it is a saved game, so its tables count as foreign.
             bytes[60] = bytes[61] = bytes[62] = bytes[63] = 0;
             write_bytes(path, bytes);
         },
         "holds tables that are not a saved game"},
        {"wrong table",
         [](const fs::path& path) {
             make_good_store(path);
             std::string bytes = read_bytes(path);
             // Same length, so the file stays a valid database with another table in it.
             replace_all(bytes, "kv", "zz");
             write_bytes(path, bytes);
         },
         "has the wrong tables"},
    };
    return all;
}

TEST_F(StoreFile, DamagedFileIsKeptAsideAndTheGameStartsEmpty) {
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        // An empty folder for each kind of damage means that the copy set aside gets number 1
        // every time.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        log::clear_capture();
        damage.apply(path_);
        // Taken before the store opens the file, so the copy can be compared with what was there.
        const std::string damaged_bytes = read_bytes(path_);

        {
            auto store = reopen();
            const fs::path aside = folder_ / "save.db.damaged-1";
            EXPECT_TRUE(log::find(path_.string() + " " + damage.reason)) << log::captured().back().text;
            EXPECT_TRUE(log::find(aside.string()));
            EXPECT_EQ(log::captured().back().level, log::Level::warning);
            EXPECT_EQ(log::captured().back().text.find('\n'), std::string::npos) << "one line";
            ASSERT_TRUE(fs::exists(aside));
            EXPECT_EQ(read_bytes(aside), damaged_bytes);
            EXPECT_EQ(store->size(), 0u);
            // Starting empty is not enough: the new file takes the place of the damaged one and
            // has to save. The last check of the loop reads it back after this store is closed.
            store->set_string("SavedDayName", "Day_1");
            EXPECT_TRUE(store->commit());
        }
        EXPECT_EQ(reopen()->get_string("SavedDayName"), "Day_1");
    }
}

TEST_F(StoreFile, AnEarlierDamagedCopyIsNeverOverwritten) {
    write_bytes(path_, std::string(2000, 'x'));
    // Opening alone moves the damaged file away, and the unnamed store is gone at the end of the
    // statement, so the path is free for the next bytes. The second round finds number 1 taken and
    // has to use 2.
    reopen();
    write_bytes(path_, std::string(2000, 'y'));
    reopen();
    EXPECT_EQ(read_bytes(folder_ / "save.db.damaged-1"), std::string(2000, 'x'));
    EXPECT_EQ(read_bytes(folder_ / "save.db.damaged-2"), std::string(2000, 'y'));
    EXPECT_EQ(reopen()->size(), 0u);
}

TEST_F(StoreFile, FailedCommitKeepsThePendingWrites) {
    auto store = reopen();
    store->set_int("HP", 6);
    ASSERT_TRUE(store->commit());

    // A directory where the journal must go makes every write transaction fail, even for root.
    const fs::path journal = folder_ / "save.db-journal";
    fs::create_directory(journal);
    store->set_int("HP", 2);
    store->set_string("SavedRoomName", "Kitchen");
    log::clear_capture();
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(warned_about(path_.string()));
    EXPECT_TRUE(store->has_pending());
    // Reads answer with the pending values although the file still holds HP 6, so a failed save
    // does not set the running game back.
    EXPECT_EQ(store->get_int("HP"), 2);
    EXPECT_EQ(store->get_string("SavedRoomName"), "Kitchen");
    EXPECT_FALSE(store->commit());

    // Once the fault is gone the kept writes go through.
    fs::remove(journal);
    EXPECT_TRUE(store->commit());
    EXPECT_FALSE(store->has_pending());
    auto other = reopen();
    EXPECT_EQ(other->get_int("HP"), 2);
    EXPECT_EQ(other->get_string("SavedRoomName"), "Kitchen");
}

TEST_F(StoreFile, SaveFolderRemovedWhileOpen) {
    auto store = reopen();
    store->set_int("HP", 6);
    ASSERT_TRUE(store->commit());
    // The store still has the deleted file open, and Linux lets a process go on writing to such a
    // file. Those writes would be lost, so commit has to report a failure instead of success.
    fs::remove_all(folder_);
    store->set_string("SavedDayName", "Day_2");
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(store->has_pending());

    // When the folder is back the whole game goes into a new file, also what the lost file held.
    fs::create_directories(folder_);
    EXPECT_TRUE(store->commit());
    auto other = reopen();
    EXPECT_EQ(other->get_int("HP"), 6);
    EXPECT_EQ(other->get_string("SavedDayName"), "Day_2");
}

TEST_F(StoreFile, UnopenableFileStillPlaysButNeverClaimsToSave) {
    // No file can be created in a folder that does not exist, so the open fails for root as well.
    const fs::path nowhere = folder_ / "missing-folder" / "save.db";
    auto store = KeyValueStore::open_file(nowhere);
    EXPECT_TRUE(warned_about(nowhere.string()));
    store->set_int("HP", 4);
    EXPECT_EQ(store->get_int("HP"), 4);
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(store->has_pending());
    EXPECT_FALSE(fs::exists(nowhere));
}

// Writes a few keys every frame, and looks whether the file holds anything of this frame yet.
class Saver : public Behaviour {
public:
    fs::path file;
    int frames = 0;
    bool file_had_this_frame = false;
    void on_frame() override {
        ++frames;
        store().set_int("HP", frames);
        store().set_string("SavedRoomName", "Room " + std::to_string(frames));
        // HP holds the number of the frame that wrote it, so finding the current number in the
        // file means that it was written before the frame ended. In frame 2 the file should still
        // say 1. Once seen, the flag stays true for the check after the run.
        file_had_this_frame = file_had_this_frame || KeyValueStore::open_file(file)->get_int("HP") == frames;
    }
};

TEST_F(StoreFile, AFrameCommitsItsWritesAtItsEnd) {
    register_class<Saver>("Saver");
    // Saver writes through store(), and nothing in the test commits that store itself, so what the
    // file holds after the loop was committed by run_frame.
    set_store(reopen());
    {
        Scene scene;
        auto* saver = scene.create_object("Saver")->add_component<Saver>();
        saver->file = path_;
        for (int i = 0; i < 2; ++i) run_frame(scene, {});
        EXPECT_FALSE(saver->file_had_this_frame) << "nothing reaches the file before the frame ends";
        EXPECT_FALSE(store().has_pending());
        auto other = reopen();
        EXPECT_EQ(other->get_int("HP"), 2);
        EXPECT_EQ(other->get_string("SavedRoomName"), "Room 2");
    }
    EXPECT_FALSE(log::find("Store:"));
}

TEST_F(StoreFile, DestroyingTheStoreCommitsWhatIsPending) {
    {
        auto store = reopen();
        store->set_int("HP", 1);
    }
    EXPECT_EQ(reopen()->get_int("HP"), 1);
}

TEST_F(StoreFile, ProcessWideStore) {
    // Before set_store is called, the process-wide store is one in memory, which the missing path
    // shows.
    store().set_int("HP", 3);
    EXPECT_TRUE(store().path().empty());
    set_store(reopen());
    EXPECT_EQ(store().path(), path_);
    // Installing another store does not carry over the values of the one before it.
    EXPECT_FALSE(store().has_key("HP"));
    store().set_int("HP", 5);
    ASSERT_TRUE(store().commit());
    // A null store brings back an empty one in memory, not the first one with its HP of 3. The
    // file keeps the 5 that was committed.
    set_store(nullptr);
    EXPECT_TRUE(store().path().empty());
    EXPECT_EQ(store().size(), 0u);
    EXPECT_EQ(reopen()->get_int("HP"), 5);
}


// Counts the whole capture, so the result covers everything since the log was last cleared or
// reset.
std::size_t warnings() {
    std::size_t n = 0;
    for (const log::Line& line : log::captured()) n += line.level == log::Level::warning;
    return n;
}

// Only a regular file of ours is ever opened, moved aside or replaced. (No test points the store at a
// real device node: a FIFO is the special file that stands in for one.)
TEST_F(StoreFile, WhatIsNotARegularFileIsLeftAloneAndTheGamePlaysInMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* fault;
        // The file type bits that lstat must still report when the test is over.
        mode_t kind;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is a FIFO, not a save file", S_IFIFO},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a save file", S_IFDIR},
        {"a link to someone's file",
         [](const fs::path& p) {
             write_bytes(p.string() + ".target", "precious");
             // The link holds a bare file name, which is resolved in the link's own folder.
             fs::create_symlink(p.filename().string() + ".target", p);
         },
         "is a symbolic link, not a save file", S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        log::clear_capture();
        c.make(path_);
        {
            // For the FIFO this also checks that opening comes back at all: a plain read-only open
            // would wait for a writer that never comes.
            auto store = reopen();
            EXPECT_TRUE(warned_about(path_.string() + " " + c.fault)) << log::captured().back().text;
            store->set_int("HP", 3);
            EXPECT_EQ(store->get_int("HP"), 3);
            // The result is left open here; what counts is that the commit neither touches the
            // path nor adds a warning to the two counted at the end.
            store->commit();
            EXPECT_EQ(KeyValueStore::keep_aside(path_, ".old"), std::nullopt);
        }
        struct stat st {};
        // lstat looks at the link itself, where stat would follow it and report the regular file
        // behind it.
        ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind) << "still what it was";
        // symlink_status does not follow links either, so even a moved link with nothing behind it
        // would be noticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "save.db.damaged-1")));
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "save.db.old-1")));
        if (c.kind == S_IFLNK) {
            EXPECT_EQ(read_bytes(path_.string() + ".target"), "precious");
        }
        EXPECT_EQ(warnings(), 2u) << "one at open, one for the refused keep_aside";
    }
}

TEST_F(StoreFile, ADamagedFileOfAnotherUserIsNotMovedAside) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    write_bytes(path_, std::string(2000, 'x'));
    // chown takes bare numbers, so no account with this id has to exist.
    ASSERT_EQ(::chown(path_.c_str(), 4242, 4242), 0);
    auto store = reopen();
    // The bytes are no database either, so the owner has to be checked before the damage, which
    // would otherwise get the file moved aside.
    EXPECT_TRUE(warned_about(path_.string() + " belongs to another user"));
    EXPECT_EQ(read_bytes(path_), std::string(2000, 'x'));
    EXPECT_FALSE(fs::exists(folder_ / "save.db.damaged-1"));
}

TEST_F(StoreFile, ACommitThatKeepsFailingWarnsOnceUntilOneSucceeds) {
    auto store = reopen();
    const fs::path journal = folder_ / "save.db-journal";
    fs::create_directory(journal);
    log::clear_capture();
    for (int frame = 0; frame < 37; ++frame) {
        // A new value in each frame gives each commit something to write, so all 37 really fail,
        // and still only the first may warn.
        store->set_int("HP", frame);
        EXPECT_FALSE(store->commit());
    }
    EXPECT_EQ(warnings(), 1u);
    fs::remove(journal);
    // A commit that succeeds arms the warning again. HP goes from 36 to 1 below, so the next
    // commit has a change to fail on.
    EXPECT_TRUE(store->commit());
    fs::create_directory(journal);
    store->set_int("HP", 1);
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(warnings(), 2u) << "a new fault after a good commit is worth a new warning";
}

TEST_F(StoreFile, AFullDiskFailsTheCommitAndKeepsTheLastWholeSave) {
    {
        auto store = reopen();
        store->set_string("SavedDayName", "Day_1");
        ASSERT_TRUE(store->commit());
    }
    // A child limited to files of 16 KiB stands in for a full disk; without the signal a write past the
    // limit fails with EFBIG instead of killing the process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // The limit holds for the child alone; the parent can go on writing larger files.
        rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The child inherits the parent's captured lines, which must not be counted among its own
        // warnings.
        log::clear_capture();
        auto store = reopen();
        store->set_string("SavedDayName", "Day_2");
        // 200 KiB cannot fit under the limit of 16 KiB, so the transaction fails however the rest
        // of the file is laid out.
        store->set_string("Diary", std::string(200 * 1024, 'd'));
        const bool committed = store->commit();
        const bool kept = store->has_pending() && store->get_string("SavedDayName") == "Day_2";
        // _exit skips destructors and the test framework. A normal return would run TearDown in
        // the child and delete the folder that the parent still needs. The outcome travels as the
        // exit code, since a failed EXPECT in the child would not be counted in the parent.
        _exit(!committed && kept && warnings() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = reopen();
    // Day_2 alone would have been small enough, but it shared a commit with the diary, so neither
    // may appear in the file.
    EXPECT_EQ(store->get_string("SavedDayName"), "Day_1");
    EXPECT_FALSE(store->has_key("Diary"));
    EXPECT_EQ(warnings(), 0u);
}

// Root writes any file it may read; the immutable flag stops even root where the file system has it.
bool set_immutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The flags are read first so that only the immutable bit changes and the others stay as they
    // were. If reading fails, as on a file system without such flags, nothing is written and the
    // result is false.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST_F(StoreFile, AReadOnlyFileLoadsWithOneWarningAndIsNeverChanged) {
    make_good_store(path_);
    const std::string bytes = read_bytes(path_);
    if (::geteuid() == 0) {
        if (!set_immutable(path_, true)) GTEST_SKIP() << "root writes read-only files, and no immutable flag here";
    } else {
        // This replaces all permission bits, so the owner can read the file and nobody can write
        // it.
        fs::permissions(path_, fs::perms::owner_read);
    }
    log::clear_capture();
    {
        auto store = reopen();
        EXPECT_EQ(store->get_int("HP"), 8);
        // The one warning allowed is about the file being read-only; the ten commits and the one
        // made when the store is destroyed must not repeat it.
        for (int frame = 0; frame < 10; ++frame) {
            store->set_int("HP", frame);
            store->commit();
        }
        EXPECT_EQ(store->get_int("HP"), 9) << "the game plays on";
    }
    // Comes after the block, so the store's last commit still meets the flag, and before TearDown,
    // because not even root can delete an immutable file.
    if (::geteuid() == 0) set_immutable(path_, false);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(log::find(path_.string() + " is read-only"));
    EXPECT_EQ(read_bytes(path_), bytes);
    EXPECT_FALSE(fs::exists(folder_ / "save.db.damaged-1"));
}

TEST_F(StoreFile, EveryKeptOldSaveGetsItsOwnNumber) {
    for (const char* day : {"Day_1", "Day_2", "Day_3"}) {
        {
            auto store = reopen();
            store->set_string("SavedDayName", day);
            ASSERT_TRUE(store->commit());
        }
        // The file is moved, not copied, so the next round begins without a save. The inner block
        // has closed the store before that.
        ASSERT_TRUE(KeyValueStore::keep_aside(path_, ".old"));
        EXPECT_FALSE(fs::exists(path_));
    }
    for (int n = 1; n <= 3; ++n) {
        // Numbers are given in the order of the calls, so copy n holds Day_n.
        auto old = KeyValueStore::open_file(folder_ / ("save.db.old-" + std::to_string(n)));
        EXPECT_EQ(old->get_string("SavedDayName"), "Day_" + std::to_string(n));
    }
    EXPECT_EQ(KeyValueStore::keep_aside(path_, ".old"), std::nullopt) << "nothing left to keep";
    EXPECT_EQ(warnings(), 0u);
}

}  // namespace
}  // namespace engine
