// The store opening arbitrary bytes as its save file: a loaded store or a warning with the file kept
// aside, never a crash; whatever it loaded it can write back and read again.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = fuzz::scratch() / "store";
    engine::log::set_echo(false);
    std::filesystem::remove_all(folder);
    fuzz::write_file(folder / "save.db", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::timed([] {
        engine::log::clear_capture();
        auto store = engine::KeyValueStore::open_file(folder / "save.db");
        const int hp = store->get_int("HP");
        store->set_int("HP", hp + 1);
        store->set_string("SavedDayName", store->get_string("SavedDayName") + "x");
        if (store->commit() && !store->path().empty()) {
            auto again = engine::KeyValueStore::open_file(folder / "save.db");
            if (again->get_int("HP") != hp + 1) std::abort();  // a commit that did not hold
        }
    });
    return 0;
}
