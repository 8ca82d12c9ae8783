#pragma once
// One fault the content check found: the file, the place in it and what is wrong there.
#include <string>

namespace check {

struct Finding {
    std::string file;
    std::string place;  // an object path, a clip, a cell; empty for the file as a whole
    std::string message;

    // "file: place: message", the shape of the loader's own errors.
    std::string text() const;
};

}  // namespace check
