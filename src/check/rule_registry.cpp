#include "check/rule_registry.h"

#include "engine/core/object.h"

namespace check {

namespace {

std::vector<NamedRule>& rule_list() {
    static std::vector<NamedRule> list;  // built during static initialisation, so never a plain global
    return list;
}

void visit_tree(const engine::Object& o, const std::string& file,
                const std::function<void(const engine::Object&, const std::string&)>& visit) {
    visit(o, file);
    for (const engine::Object* c : o.children()) visit_tree(*c, file, visit);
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
    for (const engine::Content::Tree& tree : content_.trees()) visit_tree(*tree.root, tree.file, visit);
}

bool add_rule(std::string name, Rule rule) {
    rule_list().push_back({std::move(name), std::move(rule)});
    return true;
}

const std::vector<NamedRule>& rules() {
    return rule_list();
}

}  // namespace check
