/*
 * Reads content files into strings and turns names found in content into paths, refusing those
 * that lead out of a root folder. confined_path checks a name first as text, then on disk with
 * links followed. read_content_file repeats the file type check on the descriptor it has opened,
 * as the file may have changed since. Both report faults by throwing ContentError, while
 * regular_file_fault returns the reason as text.
 */
#include "engine/content/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/content/content_error.h"

namespace engine {

namespace {

// No content file comes near this; a bigger one is a mistake that would only eat memory.
constexpr off_t kMaxContentFile = 256 * 1024 * 1024;

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string errno_text(int error) {
    if (error == ENOENT) return "not found";
    if (error == ELOOP) return "is a loop of symbolic links";
    if (error == ENAMETOOLONG) return "has a name too long for the file system";
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

std::string regular_file_fault(const std::filesystem::path& file) {
    struct stat st {};
    // stat follows links, so a link to a regular file passes.
    if (::stat(file.c_str(), &st) != 0) return errno_text(errno);
    if (!S_ISREG(st.st_mode)) return kind_of(st.st_mode);
    return {};
}

std::string read_content_file(const std::filesystem::path& file, const std::string& shown) {
    // Non-blocking, so a FIFO put in place after a check cannot hold the open; fstat then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ContentError(shown + ": " + errno_text(errno));
    struct stat st {};
    // Faults are collected rather than thrown at once, so the descriptor is closed before the
    // throw at the end.
    std::string fault;
    // Asks the descriptor, not the path, so the file checked is the one that gets read.
    if (::fstat(fd, &st) != 0) {
        fault = errno_text(errno);
    } else if (!S_ISREG(st.st_mode)) {
        fault = kind_of(st.st_mode);
    } else if (st.st_size > kMaxContentFile) {
        // Whole megabytes, rounded down: 300000000 bytes show as 286 MB.
        fault = "is too large (" + std::to_string(st.st_size / (1024 * 1024)) + " MB)";
    }
    std::string text;
    if (fault.empty()) {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            // One read may return less than asked: if 60 of 100 bytes arrive, the next call asks
            // for 40 at offset 60.
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fault = errno_text(errno);
                break;
            }
            if (n == 0) break;  // shrank while reading
            got += static_cast<std::size_t>(n);
        }
        // Cuts off the zero bytes left by the first resize when the file turned out shorter.
        text.resize(got);
    }
    ::close(fd);
    if (!fault.empty()) throw ContentError(shown + ": " + fault);
    return text;
}

std::filesystem::path confined_path(const std::filesystem::path& root, const std::filesystem::path& folder,
                                    const std::string& relative, const std::string& shown,
                                    const std::string& where) {
    // Always throws, so each check below can rely on the ones before it.
    auto fail = [&](const std::string& what) { throw ContentError(shown + ": " + where + " " + what); };
    if (relative.empty()) fail("expected a file name");
    if (relative.size() > 4096) fail("the name is " + std::to_string(relative.size()) + " bytes long");
    const std::filesystem::path rel(relative);
    // On POSIX a backslash is an ordinary character, so "a\..\b" would be a single part and pass
    // the ".." check below.
    if (rel.is_absolute() || relative.find('\\') != std::string::npos)
        fail("\"" + relative + "\" must be a path inside the content folder");
    // Compares whole parts: "a..b" passes, while "a/../b" is refused although it stays inside.
    for (const auto& part : rel) {
        if (part == "..") fail("\"" + relative + "\" may not leave the content folder");
    }
    const std::filesystem::path full = folder / rel;
    if (std::string fault = regular_file_fault(full); !fault.empty())
        fail("\"" + relative + "\" " + fault);
    // Links are followed: what they reach must still lie in the content folder.
    std::error_code ec, root_ec;
    const std::filesystem::path real = std::filesystem::canonical(full, ec);
    const std::filesystem::path real_root = std::filesystem::canonical(root, root_ec);
    if (ec || root_ec) fail("\"" + relative + "\" cannot be resolved (" + (ec ? ec : root_ec).message() + ")");
    // Compared part by part, since as plain text "/data/game2/x" would seem to lie in
    // "/data/game".
    auto r = real_root.begin();
    auto p = real.begin();
    for (; r != real_root.end(); ++r, ++p) {
        if (r->empty()) continue;
        if (p == real.end() || *p != *r) fail("\"" + relative + "\" leads outside the content folder");
    }
    return full;
}

}  // namespace engine
