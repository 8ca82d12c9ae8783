// Clips and controllers are hand-editable JSON files under content/animation/. Indices in error
// messages count from 0.
//
// <name>.clip.json — "wrap" is "loop" (default) or "once" (holds its last frame). A curve addresses
// "path" ("" = the animator's object, else a descendant such as "ChComponents/ChSprite") and a
// "property": position_x/y/z, rotation, scale_x/y, color_r/g/b/a (numbers, linear), sprite ("sheet:frame"),
// active or enabled (true/false, steps; enabled names the class in "component"). Keys are [time, value]
// by increasing time. An event calls the operation "call" with at most one of "int", "float", "string" or
// "object" (a path relative to the animator's object).
//
//   {
//     "length": 0.5,
//     "wrap": "loop",
//     "curves": [
//       {"path": "ChSprite", "property": "position_y", "keys": [[0, 0], [0.25, 0.1], [0.5, 0]]},
//       {"path": "ChSprite", "property": "sprite", "keys": [[0, "hero:walk_0"], [0.25, "hero:walk_1"]]},
//       {"path": "Shadow", "property": "enabled", "component": "SpriteRenderer", "keys": [[0, true]]}
//     ],
//     "events": [
//       {"time": 0, "call": "a_SetNewMoveChSprite", "int": 0},
//       {"time": 0.25, "call": "a_CreateSoundStep"}
//     ]
//   }
//
// <name>.controller.json — parameter types are "bool", "int", "float" and "trigger"; "default_state"
// defaults to the first state and "speed" to 1. A transition goes "from" a state (or "any_state") "to" a
// state when all its conditions hold and, with "exit_time", once the state's normalised time reached it
// (1.0 = the clip's end). Conditions: ["B", "==", true], ["I", "==" | "!=" | ">" | "<", 3],
// ["F", ">" | "<", 0.5], ["T"] for a trigger.
//
//   {
//     "parameters": [
//       {"name": "Move", "type": "bool", "default": false},
//       {"name": "Get", "type": "trigger"}
//     ],
//     "default_state": "Sleep",
//     "states": [
//       {"name": "Sleep", "clip": "hero_sleep"},
//       {"name": "Walk", "clip": "hero_walk", "speed": 1.5},
//       {"name": "Get", "clip": "hero_get"}
//     ],
//     "transitions": [
//       {"from": "any_state", "to": "Get", "conditions": [["Get"]]},
//       {"from": "Sleep", "to": "Walk", "conditions": [["Move", "==", true]]},
//       {"from": "Walk", "to": "Sleep", "conditions": [["Move", "==", false]]},
//       {"from": "Get", "to": "Sleep", "exit_time": 1.0}
//     ]
//   }
#include "engine/animation/animation_library.h"

#include <initializer_list>
#include <sstream>

#include "engine/animation/animator.h"
#include "engine/content/content_error.h"
#include "engine/core/object.h"

namespace engine {

namespace {

// Stands for every state in a transition's "from". add_controller refuses a state of this name,
// because "from" could then not tell the state from the wildcard.
constexpr const char* any_state_name = "any_state";
// Applies to looping clips only. A "once" clip may have length 0, and Animator::advance then
// treats it as already at its end.
constexpr float kMinLoopLength = 0.001f;
constexpr float kMaxStateSpeed = 100.0f;

// Streams use six significant digits and drop trailing zeros, so 0.25 reads as 0.25 where
// std::to_string would give 0.250000.
std::string number_text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string in_quotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Builds messages "<file>: <place>: <what>".
class Place {
public:
    // An empty `where` means the file as a whole, and fail then leaves out the middle part of the
    // message.
    Place(const std::string& file, std::string where = "") : file_(file), where_(std::move(where)) {}
    // Returns a narrower place and leaves this one unchanged, so one parent serves a whole loop.
    // Place("a.json").in("curve 0").in("key 2") reports as "a.json: curve 0, key 2: ...".
    Place in(const std::string& more) const {
        return Place(file_, where_.empty() ? more : where_ + ", " + more);
    }
    // Throws, so the code after a failed check may rely on the condition. [[noreturn]] also lets
    // parse_parameter_type end without a return statement.
    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + what);
    }
    // Catches misspelt keys, which would otherwise go unnoticed because the readers ask only for
    // the names they know. Call object() first: the loop needs members with names.
    void only_keys(const Json& j, std::initializer_list<const char*> allowed) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) fail("unknown key " + in_quotes(it.key()));
        }
    }
    // Hands back the reference it was given, so a caller can check and bind in one step, as
    // add_controller does. Nothing is copied.
    const Json& object(const Json& j) const {
        if (!j.is_object()) fail("expected a JSON object {...}");
        return j;
    }
    // Checks type and general range in one go. Narrower limits, such as 0 to 100 for a state's
    // speed, are left to the caller.
    float number(const Json& j, const std::string& key) const {
        float v = 0;
        if (!content_number(j, v, kMaxContentCoordinate))
            fail(in_quotes(key) + ": expected a number from -1e5 to 1e5");
        return v;
    }
    // An empty string passes. Where that is an error, as for an event's "call", the caller tests
    // for it.
    std::string string(const Json& j, const std::string& key) const {
        if (!j.is_string()) fail(in_quotes(key) + ": expected a string");
        return j.get<std::string>();
    }
    // Converts nothing: 0, 1 and "true" in quotes are all refused.
    bool boolean(const Json& j, const std::string& key) const {
        if (!j.is_boolean()) fail(in_quotes(key) + ": expected true or false");
        return j.get<bool>();
    }

private:
    std::string file_;
    std::string where_;
};

// Walks the enum by number, so it relies on values that run from 0 without gaps and on enabled
// being the last. A property added after enabled would be missing from the message.
std::string property_list() {
    std::string out;
    for (int p = 0; p <= static_cast<int>(CurveProperty::enabled); ++p) {
        if (!out.empty()) out += ", ";
        out += curve_property_name(static_cast<CurveProperty>(p));
    }
    return out;
}

// Reads one entry of "curves" and throws at the first mistake. `length` must already be checked,
// since key times are measured against it. Sprite and class names stay as text here, and link
// looks them up later.
AnimationCurve parse_curve(const Json& j, const Place& at, float length) {
    at.object(j);
    at.only_keys(j, {"path", "property", "component", "keys"});
    AnimationCurve c;
    if (j.contains("path")) c.path = at.string(j["path"], "path");
    if (!j.contains("property")) at.fail("needs \"property\"");
    std::string property = at.string(j["property"], "property");
    if (!parse_curve_property(property, c.property))
        at.fail("unknown property " + in_quotes(property) + " (known: " + property_list() + ")");
    // From here on messages carry the path and property as well as the index, for example: curve
    // 0, "ChSprite" rotation.
    Place here = at.in(in_quotes(c.path) + " " + property);
    // "component" is required for this property and refused for the others, so a key that would
    // have no effect does not pass silently. Whether the class exists is checked in link.
    if (c.property == CurveProperty::enabled) {
        if (!j.contains("component"))
            here.fail("needs \"component\": the class name of the component to switch");
        c.component = here.string(j["component"], "component");
    } else if (j.contains("component")) {
        here.fail("\"component\" belongs only to \"enabled\" curves");
    }
    // The order of the tests matters: "keys" must be known to exist before it is indexed, as j is
    // const and indexing cannot add a missing member.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        here.fail("\"keys\": expected a list of [time, value] with at least one key");
    const Json& keys = j["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Place k = here.in("key " + std::to_string(i));
        const Json& key = keys[i];
        // With exactly two elements ensured, key[0] and key[1] can be read below without further
        // tests.
        if (!key.is_array() || key.size() != 2) k.fail("expected [time, value]");
        CurveKey out;
        if (!content_number(key[0], out.time, kMaxContentCoordinate))
            k.fail("the time must be a number of seconds");
        // Both ends are allowed. In a clip of length 0 only time 0 fits, and since times must
        // increase, such a curve can hold just one key.
        if (out.time < 0 || out.time > length)
            k.fail("time " + number_text(out.time) + " lies outside the clip (0 to " + number_text(length) +
                   ")");
        // Times must strictly increase: after a key at 0.25, another at 0.25 fails and one at 0.26
        // passes. Neighbouring keys therefore never have a gap of zero between them.
        if (!c.keys.empty() && out.time <= c.keys.back().time)
            k.fail("time " + number_text(out.time) + " does not come after the previous key's " +
                   number_text(c.keys.back().time));
        const Json& v = key[1];
        if (c.property == CurveProperty::sprite) {
            if (!v.is_string()) k.fail("expected a sprite name \"sheet:frame\"");
            out.sprite_name = v.get<std::string>();
        } else if (c.property == CurveProperty::active || c.property == CurveProperty::enabled) {
            if (!v.is_boolean()) k.fail("expected true or false");
            // Switches share the numeric field with the other properties, as 1 for true and 0 for
            // false.
            out.value = v.get<bool>() ? 1.0f : 0.0f;
        } else {
            if (!content_number(v, out.value, kMaxContentCoordinate))
                k.fail("expected a number from -1e5 to 1e5");
        }
        c.keys.push_back(std::move(out));
    }
    return c;
}

// Checks the form of an event only. Whether a behaviour declares the operation, and with which
// argument, depends on the object, so check_animator compares that later.
ClipEvent parse_event(const Json& j, const Place& at, float length) {
    at.object(j);
    at.only_keys(j, {"time", "call", "int", "float", "string", "object"});
    ClipEvent e;
    if (!j.contains("call")) at.fail("needs \"call\": the operation to call");
    e.name = at.string(j["call"], "call");
    if (e.name.empty()) at.fail("\"call\" is empty");
    Place here = at.in(in_quotes(e.name));
    if (!j.contains("time")) here.fail("needs \"time\"");
    e.time = here.number(j["time"], "time");
    if (e.time < 0 || e.time > length)
        here.fail("time " + number_text(e.time) + " lies outside the clip (0 to " + number_text(length) +
                  ")");
    // Counts the argument keys instead of stopping at the first. {"int": 1, "float": 2} reaches 2
    // and is refused below; without the count, the later block would simply overwrite e.arg.
    int args = 0;
    if (j.contains("int")) {
        ++args;
        if (!content_int(j["int"], e.value.i)) here.fail("\"int\": expected a whole number");
        e.arg = EventArgType::integer;
    }
    if (j.contains("float")) {
        ++args;
        e.arg = EventArgType::number;
        e.value.f = here.number(j["float"], "float");
    }
    if (j.contains("string")) {
        ++args;
        e.arg = EventArgType::string;
        e.value.s = here.string(j["string"], "string");
    }
    // Kept as a path because one clip can serve many animators. Animator::advance looks the object
    // up from its own object each time the event comes up.
    if (j.contains("object")) {
        ++args;
        e.arg = EventArgType::object;
        e.object_path = here.string(j["object"], "object");
    }
    if (args > 1) here.fail("give at most one of \"int\", \"float\", \"string\" and \"object\"");
    return e;
}

// The match is exact and case-sensitive, so "Bool" is refused.
ParameterType parse_parameter_type(const std::string& s, const Place& at) {
    if (s == "bool") return ParameterType::boolean;
    if (s == "int") return ParameterType::integer;
    if (s == "float") return ParameterType::number;
    if (s == "trigger") return ParameterType::trigger;
    at.fail("\"type\": " + in_quotes(s) + " is not one of \"bool\", \"int\", \"float\", \"trigger\"");
}

// The parameter's declared type decides which operators and values are allowed, so `c` must
// already hold all its parameters. The result stores the parameter's index, which also fits the
// copy of the values that each Animator keeps.
TransitionCondition parse_condition(const Json& j, const Place& at, const AnimationController& c) {
    // The tests run from left to right, so j[0] is read only once j is known to be an array that
    // is not empty.
    if (!j.is_array() || j.empty() || j.size() > 3 || !j[0].is_string())
        at.fail("expected [\"parameter\", \"operator\", value] or [\"trigger\"]");
    std::string name = j[0].get<std::string>();
    TransitionCondition out;
    out.parameter = c.find_parameter(name);
    if (out.parameter < 0) at.fail("unknown parameter " + in_quotes(name));
    const AnimationParameter& p = c.parameters[static_cast<std::size_t>(out.parameter)];
    // A trigger can only be tested for being set, so its name is the whole condition: ["Get"]
    // passes and ["Get", "==", true] fails.
    if (p.type == ParameterType::trigger) {
        if (j.size() != 1)
            at.fail("trigger " + in_quotes(name) + " takes no operator or value: write [" + in_quotes(name) +
                    "]");
        out.op = ConditionOp::trigger_set;
        return out;
    }
    // The first test let one or two elements through for the sake of triggers. Other types need
    // all three, or j[2] below would not exist.
    if (j.size() != 3 || !j[1].is_string())
        at.fail("expected [" + in_quotes(name) + ", \"operator\", value]");
    std::string op = j[1].get<std::string>();
    const Json& v = j[2];
    switch (p.type) {
        case ParameterType::boolean:
            if (op != "==") at.fail("bool " + in_quotes(name) + " is tested with \"==\" true or false");
            if (!v.is_boolean()) at.fail("bool " + in_quotes(name) + " is compared with true or false");
            // The value is folded into the operator: ["Move", "==", false] becomes is_false, and
            // no operand is stored.
            out.op = v.get<bool>() ? ConditionOp::is_true : ConditionOp::is_false;
            break;
        // Comparisons are strict, and there is no "at least": for whole numbers, 3 or more is
        // written as ["I", ">", 2].
        case ParameterType::integer:
            if (op == "==")
                out.op = ConditionOp::equals;
            else if (op == "!=")
                out.op = ConditionOp::not_equals;
            else if (op == ">")
                out.op = ConditionOp::greater;
            else if (op == "<")
                out.op = ConditionOp::less;
            else
                at.fail("int " + in_quotes(name) + " takes \"==\", \"!=\", \">\" or \"<\", not " +
                        in_quotes(op));
            if (!content_int(v, out.i))
                at.fail("int " + in_quotes(name) + " is compared with a whole number");
            break;
        case ParameterType::number:
            if (op == ">")
                out.op = ConditionOp::greater;
            else if (op == "<")
                out.op = ConditionOp::less;
            else
                at.fail("float " + in_quotes(name) + " takes \">\" or \"<\", not " + in_quotes(op));
            // Called without kMaxContentCoordinate, so a float may be compared with a larger
            // number than the 1e5 that Place::number allows for its default.
            if (!content_number(v, out.f))
                at.fail("float " + in_quotes(name) + " is compared with a number from -1e9 to 1e9");
            break;
        // Triggers have already returned above, so nothing is left to do here.
        case ParameterType::trigger:
            break;
    }
    return out;
}

// The words complete the sentence in check_animator, which is why they bring their own article:
// "takes an int argument, the clip gives no argument" is built from "an int" and "no".
const char* arg_word(EventArgType t) {
    switch (t) {
        case EventArgType::none:
            return "no";
        case EventArgType::integer:
            return "an int";
        case EventArgType::number:
            return "a float";
        case EventArgType::string:
            return "a string";
        case EventArgType::object:
            return "an object";
    }
    // Reached only by a value outside the cases above. Without it such a value would run off the
    // end of the function, which is undefined behaviour.
    return "?";
}

}  // namespace

// The clip is built on the side and stored as the last step, so a throw leaves the library, and a
// clip already held under this name, as they were. link must run afterwards before sprite curves
// have their sprites.
void AnimationLibrary::add_clip(const std::string& name, const Json& json, const std::string& file) {
    Place at(file);
    at.object(json);
    at.only_keys(json, {"length", "wrap", "curves", "events"});
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    clip->file = file;
    // Length comes before curves and events because their times are checked against it, and before
    // "wrap" is judged because the smallest allowed length depends on both.
    if (!json.contains("length")) at.fail("needs \"length\": the clip's seconds");
    clip->length = at.number(json["length"], "length");
    if (json.contains("wrap")) {
        std::string wrap = at.string(json["wrap"], "wrap");
        if (wrap == "loop")
            clip->wrap = WrapMode::loop;
        else if (wrap == "once")
            clip->wrap = WrapMode::once;
        else
            at.fail("\"wrap\": expected \"loop\" or \"once\", not " + in_quotes(wrap));
    }
    // A loop much shorter than a frame would wrap millions of times in one frame.
    if (clip->length < 0 || (clip->wrap == WrapMode::loop && clip->length < kMinLoopLength))
        at.fail("\"length\": " + number_text(clip->length) +
                (clip->wrap == WrapMode::loop ? " must be at least 0.001 s for a looping clip"
                                              : " must not be negative"));
    // Curves and events are both optional: a clip with nothing but a length is valid and simply
    // takes up time in its state.
    if (json.contains("curves")) {
        if (!json["curves"].is_array()) at.fail("\"curves\": expected a list");
        for (std::size_t i = 0; i < json["curves"].size(); ++i)
            clip->curves.push_back(
                parse_curve(json["curves"][i], at.in("curve " + std::to_string(i)), clip->length));
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) at.fail("\"events\": expected a list");
        for (std::size_t i = 0; i < json["events"].size(); ++i)
            clip->events.push_back(
                parse_event(json["events"][i], at.in("event " + std::to_string(i)), clip->length));
        // The file may list events in any order. The stable sort keeps those with equal times in
        // file order, so two events at 0.25 stay as they were written.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Replacing a clip frees the old one: running animators must look theirs up again.
    if (clips_.count(name)) ++generation_;
    // The map owns the clip, and assigning over an entry destroys the old one. States that pointed
    // to it need link to run again before an animator advances.
    clips_[name] = std::move(clip);
}

// Reads parameters, then states, then transitions, and this order must stay: conditions refer to
// parameters and transitions to states by index, so those lists have to be complete first. Like
// add_clip it stores the result last, so a throw changes nothing. Clip names are resolved in link.
void AnimationLibrary::add_controller(const std::string& name, const Json& json, const std::string& file) {
    Place at(file);
    at.object(json);
    at.only_keys(json, {"parameters", "default_state", "states", "transitions"});
    auto c = std::make_unique<AnimationController>();
    c->name = name;
    c->file = file;

    if (json.contains("parameters")) {
        if (!json["parameters"].is_array()) at.fail("\"parameters\": expected a list");
        for (std::size_t i = 0; i < json["parameters"].size(); ++i) {
            Place p = at.in("parameter " + std::to_string(i));
            const Json& j = p.object(json["parameters"][i]);
            p.only_keys(j, {"name", "type", "default"});
            AnimationParameter param;
            if (!j.contains("name")) p.fail("needs \"name\"");
            param.name = p.string(j["name"], "name");
            // Rebuilt from `at` and not from p, so the message reads: parameter "Move", without
            // the index in front of it.
            p = at.in("parameter " + in_quotes(param.name));
            // The new parameter is not in the list yet, so a hit here is an earlier one of the
            // same name, even if its type differs.
            if (c->find_parameter(param.name) >= 0) p.fail("named twice");
            if (!j.contains("type")) p.fail("needs \"type\"");
            param.type = parse_parameter_type(p.string(j["type"], "type"), p);
            if (j.contains("default")) {
                const Json& d = j["default"];
                // The declared type decides how the default is read, so "type" is parsed first: 1
                // suits an int but fails for a bool. The value goes into the member for that type,
                // and Animator::restart copies it as the starting value.
                switch (param.type) {
                    case ParameterType::boolean:
                        param.b = p.boolean(d, "default");
                        break;
                    case ParameterType::integer:
                        if (!content_int(d, param.i)) p.fail("\"default\": expected a whole number");
                        break;
                    case ParameterType::number:
                        param.f = p.number(d, "default");
                        break;
                    case ParameterType::trigger:
                        p.fail("a trigger has no \"default\": it starts unset");
                }
            }
            c->parameters.push_back(std::move(param));
        }
    }

    // An empty list is refused like a missing one, since an animator needs a state to enter.
    if (!json.contains("states") || !json["states"].is_array() || json["states"].empty())
        at.fail("\"states\": expected a list with at least one state");
    for (std::size_t i = 0; i < json["states"].size(); ++i) {
        Place p = at.in("state " + std::to_string(i));
        const Json& j = p.object(json["states"][i]);
        p.only_keys(j, {"name", "clip", "speed"});
        AnimationState s;
        if (!j.contains("name")) p.fail("needs \"name\"");
        s.name = p.string(j["name"], "name");
        p = at.in("state " + in_quotes(s.name));
        if (s.name == any_state_name)
            p.fail(in_quotes(any_state_name) + " is kept for any-state transitions");
        // Transitions, "default_state" and Animator::play find a state by its name, so a name may
        // occur only once.
        if (c->find_state(s.name) >= 0) p.fail("named twice");
        if (!j.contains("clip")) p.fail("needs \"clip\"");
        s.clip_name = p.string(j["clip"], "clip");
        if (j.contains("speed")) s.speed = p.number(j["speed"], "speed");
        // Zero is allowed and holds the state's time still. Negative speeds are refused, so time
        // within a state never runs backwards.
        if (s.speed < 0 || s.speed > kMaxStateSpeed) p.fail("\"speed\": must lie from 0 to 100");
        c->states.push_back(std::move(s));
    }
    // Has to follow the loop above, because find_state sees only the states already added.
    if (json.contains("default_state")) {
        std::string d = at.string(json["default_state"], "default_state");
        c->default_state = c->find_state(d);
        if (c->default_state < 0) at.fail("\"default_state\": no state " + in_quotes(d));
    }

    if (json.contains("transitions")) {
        if (!json["transitions"].is_array()) at.fail("\"transitions\": expected a list");
        for (std::size_t i = 0; i < json["transitions"].size(); ++i) {
            Place p = at.in("transition " + std::to_string(i));
            const Json& j = p.object(json["transitions"][i]);
            p.only_keys(j, {"from", "to", "conditions", "exit_time", "can_transition_to_self"});
            AnimationTransition t;
            if (!j.contains("from") || !j.contains("to")) p.fail("needs \"from\" and \"to\"");
            std::string from = p.string(j["from"], "from");
            std::string to = p.string(j["to"], "to");
            // The index stays beside the names because several transitions may join the same two
            // states. The message then reads: transition 1 (Sleep -> Walk).
            p = at.in("transition " + std::to_string(i) + " (" + from + " -> " + to + ")");
            // For "any_state" the field keeps its initial value, which the check on
            // "can_transition_to_self" below expects to be AnimationTransition::any_state.
            if (from != any_state_name) {
                t.from = c->find_state(from);
                if (t.from < 0) p.fail("\"from\": no state " + in_quotes(from));
            }
            t.to = c->find_state(to);
            if (t.to < 0) p.fail("\"to\": no state " + in_quotes(to));
            // An empty list passes here but counts as no conditions, so the transition then needs
            // an "exit_time".
            if (j.contains("conditions")) {
                if (!j["conditions"].is_array()) p.fail("\"conditions\": expected a list");
                for (std::size_t k = 0; k < j["conditions"].size(); ++k)
                    t.conditions.push_back(
                        parse_condition(j["conditions"][k], p.in("condition " + std::to_string(k)), *c));
            }
            if (j.contains("exit_time")) {
                // Values above 1 make sense for loops, whose elapsed time is not wrapped: 2.0 is
                // reached after two rounds. A "once" clip stops at 1.0, so it never gets to a
                // larger value.
                t.exit_time = p.number(j["exit_time"], "exit_time");
                if (*t.exit_time < 0) p.fail("\"exit_time\": must not be negative");
            }
            if (j.contains("can_transition_to_self")) {
                t.can_transition_to_self = p.boolean(j["can_transition_to_self"], "can_transition_to_self");
                // Tested whenever the key is present, so even an explicit false is refused on a
                // transition from a named state.
                if (t.from != AnimationTransition::any_state)
                    p.fail("\"can_transition_to_self\" belongs only to transitions from " +
                           in_quotes(any_state_name));
            }
            // Without either the transition would fire on every frame.
            if (t.conditions.empty() && !t.exit_time) p.fail("needs \"conditions\" or an \"exit_time\"");
            c->transitions.push_back(std::move(t));
        }
    }
    // Replacing a controller frees the one that animators still point to. The new number makes
    // Animator::ensure_ready fetch the controller again and start over.
    if (controllers_.count(name)) ++generation_;
    controllers_[name] = std::move(c);
}

// Run this after all content is added, and again after clips are replaced, because states hold
// plain pointers into clips_. It can be repeated, since each run starts from the stored names. A
// throw leaves the remaining entries unlinked.
void AnimationLibrary::link() {
    for (auto& [name, clip] : clips_) {
        // The JSON is gone by now, so places are rebuilt from the stored file name. Curves and
        // keys keep their file order, so the indices still match the file.
        Place at(clip->file);
        for (std::size_t i = 0; i < clip->curves.size(); ++i) {
            AnimationCurve& c = clip->curves[i];
            Place here = at.in("curve " + std::to_string(i))
                             .in(in_quotes(c.path) + " " + curve_property_name(c.property));
            // Only a check: the curve goes on holding the class name, and nothing found here is
            // stored.
            if (c.property == CurveProperty::enabled && !registry().find(c.component))
                here.fail("\"component\": no class " + in_quotes(c.component));
            if (c.property != CurveProperty::sprite) continue;
            for (std::size_t k = 0; k < c.keys.size(); ++k) {
                // Looked up afresh on each run, so a sprite that was replaced is picked up. Once
                // link has succeeded, each key of a sprite curve has a sprite.
                c.keys[k].sprite = assets().sprite(c.keys[k].sprite_name);
                if (!c.keys[k].sprite)
                    here.in("key " + std::to_string(k))
                        .fail("unknown sprite " + in_quotes(c.keys[k].sprite_name));
            }
        }
    }
    for (auto& [name, controller] : controllers_) {
        for (AnimationState& s : controller->states) {
            // Here clip is the member function. The pointer is borrowed from clips_ and ends with
            // that entry.
            s.clip = clip(s.clip_name);
            if (!s.clip)
                Place(controller->file, "state " + in_quotes(s.name))
                    .fail("unknown clip " + in_quotes(s.clip_name));
        }
    }
}

// Returns the first problem found, or nothing, which is also the answer for an object without an
// Animator. Run link first, or states are reported as having no loaded clip. Animator::advance
// skips a behaviour with a different argument type without a message, so this check is where such
// a clash shows up.
std::optional<std::string> AnimationLibrary::check_animator(const Object& object) const {
    for (const Animator* a : object.get_components<Animator>()) {
        std::string who = "Animator on " + object.path();
        const AnimationController* c = controller(a->controller);
        if (!c) return who + ": unknown animation controller " + in_quotes(a->controller);
        for (const AnimationState& s : c->states) {
            if (!s.clip)
                return who + ": controller " + in_quotes(c->name) + ", state " + in_quotes(s.name) +
                       ": clip " + in_quotes(s.clip_name) + " is not loaded";
            for (const ClipEvent& e : s.clip->events) {
                std::string where = who + ": controller " + in_quotes(c->name) + ", clip " +
                                    in_quotes(s.clip->name) + ", event " + in_quotes(e.name) + " at " +
                                    number_text(e.time) + " s: ";
                // All components are asked even after one declares the event, because advance
                // calls each that does. If one takes an int and another takes nothing, no clip
                // event can satisfy both and an error is returned.
                bool declared = false;
                for (const auto& b : object.components()) {
                    // Destroyed components can still be in the list. They receive no events, so
                    // they must not count as declaring one.
                    if (b->destroyed()) continue;
                    const EventInfo* info = b->class_info().find_event(e.name);
                    if (!info) continue;
                    declared = true;
                    if (info->arg != e.arg)
                        return where + b->class_info().name + " takes " + arg_word(info->arg) +
                               " argument, the clip gives " + arg_word(e.arg);
                }
                if (!declared) return where + "no behaviour on the object declares it";
            }
        }
    }
    return std::nullopt;
}

// The counter is raised and not reset: animators compare it with the number they last saw, and a
// repeated number would let them keep a pointer to a freed controller.
void AnimationLibrary::clear() {
    clips_.clear();
    controllers_.clear();
    ++generation_;
}

// Returns null for an unknown name. The library keeps ownership, and the pointer stays good while
// other names are added, until this name is replaced or clear runs.
const AnimationClip* AnimationLibrary::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

// The pointer has the same lifetime as one from clip(). Anyone keeping it should keep the
// generation number with it, as Animator::ensure_ready does.
const AnimationController* AnimationLibrary::controller(const std::string& name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}

// Created on the first call, so code that runs during static initialisation can use it whatever
// the order of the source files.
AnimationLibrary& animation_library() {
    static AnimationLibrary library;
    return library;
}

}  // namespace engine
