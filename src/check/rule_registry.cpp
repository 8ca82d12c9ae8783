#include "check/rule_registry.h"

#include <map>

#include "engine/core/object.h"

namespace check {

namespace {

std::vector<NamedRule>& rule_list() {
    static std::vector<NamedRule> list;  // built during static initialisation, so never a plain global
    return list;
}

using FileOf = std::map<const engine::Object*, const std::string*>;

// A part built from a file of its own (a day's room) names that file for its whole subtree.
void visit_tree(const engine::Object& o, const std::string& file, const FileOf& parts,
                const std::function<void(const engine::Object&, const std::string&)>& visit) {
    auto part = parts.find(&o);
    const std::string& here = part == parts.end() ? file : *part->second;
    visit(o, here);
    for (const engine::Object* c : o.children()) visit_tree(*c, here, parts, visit);
}

}  // namespace

std::string Finding::text() const {
    std::string out;
    for (const std::string* part : {&file, &place}) {
        if (!part->empty()) out += *part + ": ";
    }
    return out + message;
}

void CheckInput::for_each_object(
    const std::function<void(const engine::Object&, const std::string& file)>& visit) const {
    FileOf parts;
    for (const engine::Content::Tree& part : content_.parts()) parts[part.root] = &part.file;
    for (const engine::Content::Tree& tree : content_.trees())
        visit_tree(*tree.root, tree.file, parts, visit);
}

bool add_rule(std::string name, Rule rule) {
    rule_list().push_back({std::move(name), std::move(rule)});
    return true;
}

const std::vector<NamedRule>& rules() {
    return rule_list();
}

}  // namespace check
