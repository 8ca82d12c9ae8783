#include "engine/content/content_json.h"

#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"
#include "engine/content/content_file.h"

namespace engine {

namespace {

// Far deeper than any hand-written file; deeper input would exhaust the stack of recursive readers.
constexpr int kMaxNesting = 256;

std::string line_and_column(const std::string& text, std::size_t byte) {
    // nlohmann reports the offset one past the offending byte.
    if (byte > 0) --byte;
    if (byte > text.size()) byte = text.size();
    int line = 1, column = 1;
    for (std::size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset one past the first bracket that opens level kMaxNesting + 1, or 0 when none does.
std::size_t too_deep_at(const std::string& text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

template <class J>
J read_json(const std::filesystem::path& file, const std::string& shown) {
    std::string text = read_content_file(file, shown);
    if (std::size_t at = too_deep_at(text))
        throw ContentError(shown + ": " + line_and_column(text, at) + ": nested deeper than " +
                           std::to_string(kMaxNesting) + " levels");
    try {
        return J::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(shown + ": " + line_and_column(text, e.byte) + ": invalid JSON: " + what);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e400) comes as an out-of-range error without a place.
        std::string what = e.what();
        std::size_t bracket = what.find("] ");
        if (bracket != std::string::npos) what = what.substr(bracket + 2);
        throw ContentError(shown + ": invalid JSON: " + what);
    }
}

}  // namespace

void throw_content_error(const std::string& message) {
    throw ContentError(message);
}

Json read_content_json(const std::filesystem::path& file, const std::string& shown) {
    return read_json<Json>(file, shown);
}

nlohmann::ordered_json read_ordered_content_json(const std::filesystem::path& file,
                                                 const std::string& shown) {
    return read_json<nlohmann::ordered_json>(file, shown);
}

}  // namespace engine
