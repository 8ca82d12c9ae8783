#pragma once
// The content check: loads a content folder without devices and without running anything, then applies
// every registered rule. A fault that stops the loader is the one finding; the rules need the whole load.
#include <cstdio>
#include <filesystem>

#include "check/rule_registry.h"

namespace check {

Findings check_content(const std::filesystem::path& dir);

// `mindrooms --check`: prints each finding on its own line to `out` and a summary; 0 when sound, 2 when not.
int run_check(const std::filesystem::path& dir, std::FILE* out);

}  // namespace check
