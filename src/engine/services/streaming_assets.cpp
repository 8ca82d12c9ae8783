#include "engine/services/streaming_assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>
#include <utility>
#include <vector>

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

// Link targets followed while opening one location; more is a loop.
constexpr int kMaxLinks = 40;
// A dialogue file is a few kilobytes; more is not a dialogue file.
constexpr off_t kMaxText = 16 * 1024 * 1024;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct Opened {
    Fd file;
    std::string fault;    // why nothing was opened
    bool outside = false;  // the fault is a way out of the folder
};

// Opens `location` below the folder `root` name by name, each name relative to the folder opened
// before it and never following a link blindly: a link's target is walked the same way, and one that
// climbs above the folder or points elsewhere is refused. Swapping a folder for a link mid-way changes
// nothing, since each step holds the folder it found.
Opened open_beneath(const std::filesystem::path& root, std::string_view location) {
    Opened out;
    std::error_code ec;
    const std::filesystem::path real_root = std::filesystem::canonical(root, ec);
    if (ec) {
        out.fault = "no folder";
        return out;
    }
    std::vector<Fd> folders;
    folders.emplace_back(::open(real_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folders.back()) {
        out.fault = "no folder";
        return out;
    }
    std::vector<std::string> todo = split(location);
    std::reverse(todo.begin(), todo.end());  // next name last
    int links = 0;
    auto refuse_outside = [&out] {
        out.fault = "outside";
        out.outside = true;
        return std::move(out);
    };
    while (!todo.empty()) {
        const std::string name = std::move(todo.back());
        todo.pop_back();
        if (name == ".") continue;
        if (name == "..") {
            if (folders.size() == 1) return refuse_outside();
            folders.pop_back();
            continue;
        }
        const int at = folders.back().get();
        Fd step(::openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!step) {
            out.fault = errno == ENAMETOOLONG ? "a name too long for the file system" : "no file";
            return out;
        }
        struct stat st {};
        if (::fstat(step.get(), &st) != 0) {
            out.fault = "no file";
            return out;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) {
                out.fault = "a loop of symbolic links";
                return out;
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t n = ::readlinkat(step.get(), "", target.data(), target.size());
            if (n <= 0) {
                out.fault = "no file";
                return out;
            }
            target.resize(static_cast<std::size_t>(n));
            std::string_view rest = target;
            if (target.front() == '/') {
                // An absolute link may still point into the folder.
                const std::string prefix = real_root.string() + "/";
                if (target != real_root.string() && target.rfind(prefix, 0) != 0) return refuse_outside();
                rest = target == real_root.string() ? std::string_view() : rest.substr(prefix.size());
                folders.resize(1);
            }
            std::vector<std::string> parts = split(rest);
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) todo.push_back(*it);
            continue;
        }
        if (!todo.empty()) {
            if (!S_ISDIR(st.st_mode)) {
                out.fault = "no file";
                return out;
            }
            folders.push_back(std::move(step));
            continue;
        }
        // The last name, opened for reading from the folder that was checked; a link put there since
        // is refused by O_NOFOLLOW, a FIFO cannot block the open.
        Fd file(::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            out.fault = "no file";
            return out;
        }
        // A hard link is the same file under a name inside: what was opened may be a file from outside.
        if (st.st_nlink > 1) return refuse_outside();
        if (st.st_size > kMaxText) {
            out.fault = "a file too large";
            return out;
        }
        out.file = std::move(file);
        return out;
    }
    out.fault = "no file";
    return out;
}

}  // namespace

void StreamingAssets::set_root(const std::filesystem::path& root) {
    root_path() = root;
}

const std::filesystem::path& StreamingAssets::root() {
    return root_path();
}

std::optional<std::string> StreamingAssets::read_text(std::string_view location) {
    const std::string fault = location_fault(location);
    if (!fault.empty()) {
        log::warning("Streaming assets: refused the location \"" + printable(location) + "\": " + fault);
        return std::nullopt;
    }
    const std::string named = (root_path() / std::string(location)).string();
    Opened opened = open_beneath(root_path(), location);
    if (!opened.file) {
        if (opened.fault == "no folder") {
            log::warning("Streaming assets: no folder to read \"" + std::string(location) + "\" from");
        } else if (opened.outside) {
            log::warning("Streaming assets: refused the location \"" + std::string(location) +
                         "\": it leads outside " + root_path().string());
        } else if (opened.fault == "no file") {
            log::warning("Streaming assets: no file " + named);
        } else {
            log::warning("Streaming assets: cannot read " + named + ": " + opened.fault);
        }
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(opened.file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log::warning("Streaming assets: cannot read " + named);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<off_t>(text.size()) > kMaxText) {
            log::warning("Streaming assets: cannot read " + named + ": a file too large");
            return std::nullopt;
        }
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
