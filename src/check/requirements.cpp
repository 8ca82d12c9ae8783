/*
 * Turns lists of declared needs into content rules. add_requirements wraps a list in a rule and
 * hands it to the registry; when that rule runs, it visits the objects of the content, picks the
 * requirements whose behaviour sits on the object and passes them to check_object. That compares
 * the object with the filled fields and writes a finding for each need not met. Registration
 * happens at static initialisation, the checking later, so the rule must own its list.
 */
#include "check/requirements.h"

#include <algorithm>
#include <functional>

#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace check {

namespace {

bool has_component(const engine::Object& o, const std::string& cls) {
    return std::any_of(o.components().begin(), o.components().end(),
                       [&](const auto& b) { return b->class_info().name == cls; });
}

bool subtree_has_tag(const engine::Object& o, const std::string& tag) {
    if (o.tag() == tag) return true;
    return std::any_of(o.children().begin(), o.children().end(),
                       [&](const engine::Object* c) { return subtree_has_tag(*c, tag); });
}

// Builds the wording for alternatives: the names A and B become "A" or "B", and a single name is
// just quoted.
std::string quoted_list(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "\"" : " or \"") + n + "\"";
    return out;
}

// An empty field asks for nothing, and a failed need does not stop the later ones, so all of an
// object's gaps are listed together.
void check_object(const engine::Object& o, const Requirement& r, const std::string& file, Findings& out) {
    const std::string place = "object \"" + o.path() + "\"";
    const std::string who = r.behaviour + " needs ";
    auto add = [&](const std::string& what) { out.push_back({file, place, who + what}); };
    if (!r.tag_one_of.empty() &&
        std::find(r.tag_one_of.begin(), r.tag_one_of.end(), o.tag()) == r.tag_one_of.end())
        add("the tag " + quoted_list(r.tag_one_of) + " on its object" +
            (o.tag().empty() ? "" : ", not \"" + o.tag() + "\""));
    if (!r.first_child.empty()) {
        const engine::Object* first = o.child(0);
        if (!first || first->name() != r.first_child)
            add("\"" + r.first_child + "\" as its first child" +
                (first ? ", not \"" + first->name() + "\"" : ", and the object has no children"));
    }
    for (const std::string& path : r.children) {
        if (!o.find_child(path)) add("a child \"" + path + "\"");
    }
    for (const std::string& cls : r.components) {
        if (!has_component(o, cls)) add("a " + cls + " beside it on the object");
    }
    for (const std::string& tag : r.tagged_within) {
        if (!subtree_has_tag(o, tag)) add("an object tagged \"" + tag + "\" in its tree");
    }
    // A root object has no parent and therefore fails this need too.
    if (!r.parent_named.empty() && (!o.parent() || o.parent()->name() != r.parent_named))
        add("a parent named \"" + r.parent_named + "\"");
}

}  // namespace

bool add_requirements(const std::string& family, std::vector<Requirement> requirements) {
    // The list is moved into the closure, since the caller's argument is gone by the time the rule
    // runs.
    return add_rule(family + " requirements",
                    [requirements = std::move(requirements)](const CheckInput& in, Findings& out) {
                        in.for_each_object([&](const engine::Object& o, const std::string& file) {
                            for (const Requirement& r : requirements) {
                                if (!has_component(o, r.behaviour)) continue;
                                // One class from unless_beside on the object drops this whole
                                // requirement, not just its component part; other rows for the
                                // same behaviour still apply.
                                if (std::any_of(r.unless_beside.begin(), r.unless_beside.end(),
                                                [&](const std::string& cls) { return has_component(o, cls); }))
                                    continue;
                                check_object(o, r, file, out);
                            }
                        });
                    });
}

}  // namespace check
