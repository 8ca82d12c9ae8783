#pragma once
// The content rules by name. Each rule family registers itself from its own file, so a subsystem adds
// its rules (dialogue files, for one) without touching the others:
//
//   const bool registered = check::add_rule("floors", [](const check::CheckInput& in, check::Findings& out) {
//       ...
//   });
//
// The library is linked whole so that these registrations are kept.
#include <functional>
#include <string>
#include <vector>

#include "check/finding.h"
#include "engine/content/content.h"

namespace engine {
class Object;
}

namespace check {

using Findings = std::vector<Finding>;

// What a rule looks at: the loaded content and every object tree in it with its file.
class CheckInput {
public:
    explicit CheckInput(const engine::Content& content) : content_(content) {}
    const engine::Content& content() const { return content_; }
    // Every object of every tree (templates and scene roots), depth first, with the file it was written
    // in: its tree's, or a room file's for the objects of a day's room.
    void for_each_object(
        const std::function<void(const engine::Object&, const std::string& file)>& visit) const;

private:
    const engine::Content& content_;
};

using Rule = std::function<void(const CheckInput&, Findings&)>;

struct NamedRule {
    std::string name;
    Rule run;
};

// Adds a rule; returns true so that a file can register at static initialisation.
bool add_rule(std::string name, Rule rule);
// In the order they were added.
const std::vector<NamedRule>& rules();

}  // namespace check
