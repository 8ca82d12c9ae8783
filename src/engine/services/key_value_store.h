#pragma once
// The persistent key-value store of the saved game: int, float and string values by key.
// Writes are held in memory until commit(), which puts all of them into the file in one transaction,
// so a save is never half written. Reads always see the pending writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    // A store that lives only as long as the process; commit() always succeeds.
    static std::unique_ptr<KeyValueStore> in_memory();
    // A store kept in an SQLite file, created when missing. A damaged file (not a database, a foreign
    // schema, a newer format) is moved aside as "<path>.damaged-<n>" with a warning naming it, and the
    // store starts empty at `path`. Anything at `path` that is not a regular file of this user (a
    // device, FIFO, folder, link) is left alone with one warning, and the store works in memory only.
    // When the file cannot be opened or written the store still works in memory and commit() fails,
    // with one warning until a commit succeeds again.
    static std::unique_ptr<KeyValueStore> open_file(const std::filesystem::path& path);
    // Renames the save file at `path` (with its journals) to the first free "<path><suffix>-<n>", so
    // no earlier copy is overwritten. Nothing (and a warning when something was there) if there is no
    // file of ours to move.
    static std::optional<std::filesystem::path> keep_aside(const std::filesystem::path& path,
                                                           const std::string& suffix);

    // Commits what is still pending, so an orderly shutdown loses nothing.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Missing keys read as 0, 0.0f and "". A key written with another type reads as that default too:
    // a value keeps the type it was written with, and setting a key with a new type replaces it.
    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;
    bool has_key(std::string_view key) const;
    using Value = std::variant<int, float, std::string>;
    // The value with the type it was written with; none for a missing key.
    std::optional<Value> get(std::string_view key) const;
    // Every key, in order.
    std::vector<std::string> keys() const;

    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);
    void delete_all();

    // True when a write since the last successful commit() changed something: writing the value a key
    // already holds (floats compared bit for bit) or deleting a missing key leaves nothing pending.
    bool has_pending() const;
    // Writes the pending changes in one transaction. On failure warns, returns false and keeps the
    // pending changes (has_pending() stays true) for the next commit(), so nothing is lost silently.
    bool commit();
    // Commits that wrote a file, by any store of the process: where files live in memory until
    // copied out (a browser's storage), a change here says a copy is due.
    static std::uint64_t file_commits() { return file_commits_; }

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    std::size_t size() const { return values_.size(); }

private:
    KeyValueStore() = default;
    void open(const std::filesystem::path& path);
    // Reads the whole file into values_; returns an empty text when the file is usable, else why not.
    std::string load();
    void move_aside(const std::string& reason);
    bool create_schema();
    // Starts a new file when the open one was deleted; false when there is no file to write to.
    bool recreate_if_gone();
    // Empty text on success, else what went wrong.
    std::string write_pending();
    void close();
    void set(std::string_view key, Value value);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool file_backed_ = false;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last commit: a value to write, or none to delete the key.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pending_clear_ = false;
    bool warned_ = false;  // a failing commit has said so already
    static inline std::uint64_t file_commits_ = 0;
};

// The process-wide store the game reads and writes; an in-memory store until the app sets one.
KeyValueStore& store();
// Replaces the current store; null puts a fresh in-memory store in its place.
void set_store(std::unique_ptr<KeyValueStore> next);

}  // namespace engine
