#include "engine/services/key_value_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Bump when the table changes; a file with a higher number comes from a newer game and is kept aside.
constexpr int kFormatVersion = 1;

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return ok_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string error_text(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "no database";
}

// Never destroyed: a store committing from a static destructor at exit would log into objects already
// gone. The app commits and replaces the store itself before it ends.
std::unique_ptr<KeyValueStore>& current() {
    static auto* store = new std::unique_ptr<KeyValueStore>(KeyValueStore::in_memory());
    return *store;
}

// One line, whatever SQLite or the file holds: a warning is a single log line.
std::string one_line(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return text;
}

// Empty when `path` is missing or a regular file of this user, else why the store must leave it alone.
std::string not_our_file(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return std::string("cannot be examined (") + std::strerror(errno) + ")";
    }
    if (S_ISLNK(st.st_mode)) return "is a symbolic link, not a save file";
    if (S_ISDIR(st.st_mode)) return "is a folder, not a save file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a save file";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a save file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (st.st_uid != ::geteuid()) return "belongs to another user";
    return {};
}

// The first "<path><suffix>-<n>" that names nothing yet.
std::filesystem::path first_free(const std::string& path, const std::string& suffix) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = path + suffix + "-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
}

// Renames `path` and the journals SQLite keeps next to it to `aside`; empty or why not.
std::string rename_with_journals(const std::filesystem::path& path, const std::filesystem::path& aside) {
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return ec.message();
    // A journal left next to the old file must go with it, or it would be played into the new one.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = path.string() + side;
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            std::filesystem::rename(from, aside.string() + side, ec);
    }
    return {};
}

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::in_memory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::open_file(const std::filesystem::path& path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->open(path);
    return store;
}

KeyValueStore::~KeyValueStore() {
    if (has_pending()) commit();
    close();
}

std::optional<std::filesystem::path> KeyValueStore::keep_aside(const std::filesystem::path& path,
                                                                const std::string& suffix) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    if (std::string fault = not_our_file(path); !fault.empty()) {
        log::warning("Store: " + path.string() + " " + fault + "; it is left as it is");
        return std::nullopt;
    }
    const std::filesystem::path aside = first_free(path.string(), suffix);
    if (std::string fault = rename_with_journals(path, aside); !fault.empty()) {
        log::warning("Store: could not keep " + path.string() + " aside (" + fault + ")");
        return std::nullopt;
    }
    return aside;
}

void KeyValueStore::open(const std::filesystem::path& path) {
    path_ = path;
    // Only a file of ours is ever opened, moved or replaced: a device, FIFO, folder or link named as the
    // store stays as it is, and the game plays on in memory.
    if (std::string fault = not_our_file(path); !fault.empty()) {
        log::warning("Store: " + path.string() + " " + fault +
                     "; it is left as it is and the game will not be saved");
        return;
    }
    file_backed_ = true;
    if (sqlite3_open_v2(path.c_str(), &db_, kOpenFlags, nullptr) != SQLITE_OK) {
        log::warning("Store: cannot open " + path.string() + " (" + error_text(db_) +
                     "); the game will not be saved");
        close();
        return;
    }
    const std::string fault = load();
    if (!fault.empty()) {
        move_aside(one_line(fault));
    } else if (sqlite3_db_readonly(db_, "main") == 1) {
        log::warning("Store: " + path.string() + " is read-only; the game plays on but will not be saved");
        warned_ = true;
    }
}

std::string KeyValueStore::load() {
    int version = 0;
    {
        Statement stmt(db_, "PRAGMA user_version");
        if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) {
            return "is not a readable database (" + error_text(db_) + ")";
        }
        version = sqlite3_column_int(stmt.get(), 0);
    }
    if (version > kFormatVersion) {
        return "was written by a newer version of the game (format " + std::to_string(version) + ")";
    }
    if (version < 0) return "has an unknown format number " + std::to_string(version);
    if (version == 0) {
        Statement stmt(db_, "SELECT count(*) FROM sqlite_master");
        if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) {
            return "is not a readable database (" + error_text(db_) + ")";
        }
        if (sqlite3_column_int(stmt.get(), 0) != 0) return "holds tables that are not a saved game";
        // A new or empty file.
        if (!create_schema()) return "cannot be set up (" + error_text(db_) + ")";
        return {};
    }
    {
        // The full check: a quick one misses faults of index order. A save is small, so it costs little.
        Statement stmt(db_, "PRAGMA integrity_check(3)");
        if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) {
            return "is not a readable database (" + error_text(db_) + ")";
        }
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        if (!result || std::string_view(result) != "ok") {
            std::string faults = result ? result : "unknown fault";
            while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
                if (const auto* more = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)))
                    faults += "; " + std::string(more);
            }
            return "is damaged (" + faults + ")";
        }
    }
    Statement stmt(db_, "SELECT key, type, value FROM kv");
    if (!stmt.ok()) return "has the wrong tables (" + error_text(db_) + ")";
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = stmt.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "has a key that is not text";
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER)
            return "has a value of unknown type under the key \"" + key + "\"";
        const sqlite3_int64 type = sqlite3_column_int64(row, 1);
        const int stored = sqlite3_column_type(row, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            // The game writes 32-bit values only; a wider one is damage, never to be cut silently.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return "holds a whole number out of range under the key \"" + key + "\"";
            values_[key] = static_cast<int>(v);
        } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (type == kFloat && stored == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values_[key] = std::numeric_limits<float>::quiet_NaN();
        } else if (type == kString && stored == SQLITE_TEXT) {
            values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        } else {
            return "has a value of unknown type under the key \"" + key + "\"";
        }
    }
    if (rc != SQLITE_DONE) return "cannot be read (" + error_text(db_) + ")";
    return {};
}

bool KeyValueStore::create_schema() {
    const std::string sql =
        "BEGIN;"
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version = " +
        std::to_string(kFormatVersion) + "; COMMIT;";
    if (exec(db_, sql.c_str())) return true;
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return false;
}

void KeyValueStore::move_aside(const std::string& reason) {
    // Nothing of a file found damaged is applied: the game starts from an empty store.
    values_.clear();
    close();
    const std::string original = path_.string();
    std::string fault = not_our_file(path_);
    const std::filesystem::path aside = first_free(original, ".damaged");
    if (fault.empty()) fault = rename_with_journals(path_, aside);
    if (!fault.empty()) {
        // Never write over a file we could not keep safe.
        log::warning("Store: " + original + " " + reason + " and cannot be moved aside (" + fault +
                     "); the game will not be saved");
        warned_ = true;
        return;
    }
    log::warning("Store: " + original + " " + reason + "; kept as " + aside.string() +
                 ", starting with an empty store");
    if (sqlite3_open_v2(original.c_str(), &db_, kOpenFlags, nullptr) != SQLITE_OK || !create_schema()) {
        log::warning("Store: cannot create " + original + " (" + error_text(db_) +
                     "); the game will not be saved");
        close();
    }
}

void KeyValueStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int KeyValueStore::get_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

float KeyValueStore::get_float(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

std::string KeyValueStore::get_string(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

bool KeyValueStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<KeyValueStore::Value> KeyValueStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

namespace {

// Floats by their bits: a NaN written again is no change, and -0 is not 0 once saved.
bool same_value(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::memcmp(fa, fb, sizeof(float)) == 0;
    return a == b;
}

}  // namespace

void KeyValueStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // A behaviour writing the same value every frame must not make every frame commit.
    if (it != values_.end() && same_value(it->second, value)) return;
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second = value;
    pending_.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
}

void KeyValueStore::set_int(std::string_view key, int value) {
    set(key, value);
}
void KeyValueStore::set_float(std::string_view key, float value) {
    set(key, value);
}
void KeyValueStore::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void KeyValueStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;  // nothing there, nothing to change
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::delete_all() {
    values_.clear();
    pending_.clear();
    pending_clear_ = true;
}

bool KeyValueStore::has_pending() const {
    return pending_clear_ || !pending_.empty();
}

bool KeyValueStore::commit() {
    if (!has_pending()) return true;
    if (file_backed_) {
        const std::string fault = write_pending();
        if (!fault.empty()) {
            // Once until a commit goes through again, not at every frame.
            if (!warned_)
                log::warning("Store: cannot save to " + path_.string() + " (" + one_line(fault) +
                             "); the unsaved changes are kept for the next try");
            warned_ = true;
            return false;
        }
        warned_ = false;
        ++file_commits_;
    }
    pending_.clear();
    pending_clear_ = false;
    return true;
}

bool KeyValueStore::recreate_if_gone() {
    std::error_code ec;
    if (db_ && std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return true;
    if (!db_ && std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        // A file we could not open or move aside stays as it is.
        return false;
    }
    // The file (or its folder) vanished under us: writes would go to a deleted file, so start a new one
    // holding everything the game knows, not only this frame's changes.
    close();
    if (!not_our_file(path_).empty() || sqlite3_open_v2(path_.c_str(), &db_, kOpenFlags, nullptr) != SQLITE_OK ||
        !create_schema()) {
        close();
        return false;
    }
    pending_clear_ = true;
    for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
    return true;
}

std::string KeyValueStore::write_pending() {
    if (!recreate_if_gone()) return "the file cannot be opened";
    auto fail = [this]() {
        std::string fault = error_text(db_);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        return fault;
    };
    if (!exec(db_, "BEGIN IMMEDIATE")) return fail();
    if (pending_clear_ && !exec(db_, "DELETE FROM kv")) return fail();
    {
        Statement insert(db_, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM kv WHERE key = ?1");
        if (!insert.ok() || !remove.ok()) return fail();
        for (const auto& [key, change] : pending_) {
            sqlite3_stmt* stmt = change ? insert.get() : remove.get();
            sqlite3_reset(stmt);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (change) {
                if (const int* i = std::get_if<int>(&*change)) {
                    sqlite3_bind_int(stmt, 2, kInt);
                    sqlite3_bind_int(stmt, 3, *i);
                } else if (const float* f = std::get_if<float>(&*change)) {
                    sqlite3_bind_int(stmt, 2, kFloat);
                    sqlite3_bind_double(stmt, 3, *f);
                } else {
                    const std::string& s = std::get<std::string>(*change);
                    sqlite3_bind_int(stmt, 2, kString);
                    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) return fail();
        }
    }
    if (!exec(db_, "COMMIT")) return fail();
    return {};
}

KeyValueStore& store() {
    return *current();
}

void set_store(std::unique_ptr<KeyValueStore> next) {
    if (!next) next = KeyValueStore::in_memory();
    current() = std::move(next);
}

}  // namespace engine
