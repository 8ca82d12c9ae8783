#pragma once
// What a behaviour needs of the object it sits on: its tag, child names, components beside it, tags
// somewhere below it. Each subsystem lists its behaviours' needs in a file of its own and adds them:
//
//   [[maybe_unused]] const bool registered = check::add_requirements("dialogue", {
//       {.behaviour = "SayMetka", .tag_one_of = {"SayMetka"}, .parent_named = "SayPos"},
//   });
#include <string>
#include <vector>

namespace check {

struct Requirement {
    std::string behaviour = {};                   // class name
    std::vector<std::string> tag_one_of = {};     // the object's tag must be one of these
    std::string first_child = {};                 // the name child 0 must have (found by index)
    std::vector<std::string> children = {};       // child paths that must exist ("A/B")
    std::vector<std::string> components = {};     // classes that must sit on the same object
    std::vector<std::string> tagged_within = {};  // tags some object of its subtree must carry
    std::string parent_named = {};                // the name its parent must have
    std::vector<std::string> unless_beside = {};  // none of it applies when one of these classes sits beside it
};

// Registers a rule named "<family> requirements" that checks every object carrying one of the classes.
bool add_requirements(const std::string& family, std::vector<Requirement> requirements);

}  // namespace check
