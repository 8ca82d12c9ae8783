#include "engine/services/streaming_assets.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path& root_path() {
    static std::filesystem::path root;
    return root;
}

// Control characters would garble the warning line itself.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Empty text when the location is a plain relative path, else why it is refused.
std::string location_fault(std::string_view location) {
    if (location.empty()) return "it is empty";
    if (location.front() == '/') return "it is absolute";
    if (location.find('\\') != std::string_view::npos) return "it contains a backslash";
    if (location.find(':') != std::string_view::npos) return "it contains a colon";
    for (char c : location) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "it contains a control character";
    }
    std::size_t start = 0;
    while (start <= location.size()) {
        std::size_t end = location.find('/', start);
        if (end == std::string_view::npos) end = location.size();
        const std::string_view segment = location.substr(start, end - start);
        if (segment.empty()) return "it has an empty name between slashes";
        if (segment == "." || segment == "..") return "it contains \"" + std::string(segment) + "\"";
        start = end + 1;
    }
    return {};
}

// True when `path` is `root` itself or lies below it, compared name by name.
bool is_inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

}  // namespace

void StreamingAssets::set_root(const std::filesystem::path& root) {
    root_path() = root;
}

const std::filesystem::path& StreamingAssets::root() {
    return root_path();
}

std::optional<std::filesystem::path> StreamingAssets::resolve(std::string_view location) {
    const std::string fault = location_fault(location);
    if (!fault.empty()) {
        log::warning("Streaming assets: refused the location \"" + printable(location) + "\": " + fault);
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(root_path(), ec);
    if (ec || root.empty()) {
        log::warning("Streaming assets: no folder to read \"" + std::string(location) + "\" from");
        return std::nullopt;
    }
    // Symbolic links are followed here, so a link that points out of the folder is caught below.
    const std::filesystem::path full = std::filesystem::weakly_canonical(root / std::string(location), ec);
    if (ec || !is_inside(full, root)) {
        log::warning("Streaming assets: refused the location \"" + std::string(location) +
                     "\": it leads outside " + root.string());
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> StreamingAssets::read_text(std::string_view location) {
    const std::optional<std::filesystem::path> file = resolve(location);
    if (!file) return std::nullopt;
    const std::string named = (root_path() / std::string(location)).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
        log::warning("Streaming assets: no file " + named);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        log::warning("Streaming assets: cannot read " + named);
        return std::nullopt;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

TextRequest StreamingAssets::request_text(std::string_view location) {
    TextRequest request;
    request.location = std::string(location);
    if (std::optional<std::string> text = read_text(location)) {
        request.text = std::move(*text);
        request.ok = true;
    }
    request.done = true;
    return request;
}

}  // namespace engine
