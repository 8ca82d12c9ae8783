#pragma once
// Shared by the fuzz targets: a scratch folder per process and the slow-input check.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

// A folder of its own for this process, kept for the whole run; in memory where the machine has it,
// so the time limit measures the code and not the disk.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "mindrooms-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `one` on the input; an input that takes longer than the limit twice in a row (the first run
// may meet a cold cache) is a finding: it aborts, so libFuzzer keeps the input.
template <class F>
void timed(F&& one) {
    static const double limit_ms = [] {
        const char* env = std::getenv("MINDROOMS_FUZZ_SLOW_MS");
        return env ? std::atof(env) : 25.0;
    }();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        one();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms <= limit_ms) return;
        if (attempt == 1) {
            std::fprintf(stderr, "==mindrooms-fuzz== slow input: %.1f ms (limit %.0f ms)\n", ms, limit_ms);
            std::abort();
        }
    }
}

}  // namespace fuzz
