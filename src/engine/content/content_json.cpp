#include "engine/content/content_json.h"

#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"

namespace engine {

namespace {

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

template <class J>
J read_json(const std::filesystem::path& file, const std::string& shown) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shown + ": cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    try {
        return J::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(shown + ": " + line_and_column(text, e.byte) + ": invalid JSON: " + what);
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
