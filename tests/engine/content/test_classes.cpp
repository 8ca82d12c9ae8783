/*
 * Gives the content tests two behaviour classes whose fields and events are listed under the
 * string names that content files use. Engine classes are registered first, then these two.
 * Probe's hooks append its label and the hook's name to a shared journal.
 */
#include "test_classes.h"

#include "engine/core/engine_classes.h"

namespace engine::content_test {

void Holder::describe(ClassBuilder<Holder>& c) {
    c.field("count", &Holder::count);
    c.field("speed", &Holder::speed);
    c.field("label", &Holder::label);
    c.field("letter", &Holder::letter);
    c.field("offset", &Holder::offset);
    c.field("spot", &Holder::spot);
    c.field("tint", &Holder::tint);
    c.field("target", &Holder::target);
    c.field("prefab", &Holder::prefab);
    c.field("picture", &Holder::picture);
    c.field("clip", &Holder::clip);
    c.field("numbers", &Holder::numbers);
    c.field("targets", &Holder::targets);
    c.field("СontiguousLocation", &Holder::СontiguousLocation);
}

void Probe::describe(ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label);
    c.event("a_Ping", &Probe::a_Ping);
}

void Probe::on_created() {
    journal().push_back(label + ":created");
}

void Probe::on_enabled() {
    journal().push_back(label + ":enabled");
}

std::vector<std::string>& journal() {
    // One list for the whole process; nothing here empties it, so a test that checks it clears it
    // first.
    static std::vector<std::string> lines;
    return lines;
}

void register_test_classes() {
    register_engine_classes();
    register_class<Holder>("Holder");
    register_class<Probe>("Probe");
}

}  // namespace engine::content_test
