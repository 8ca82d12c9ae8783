// Clips: an event that shows a frame of a list shows one the list has, for every facing the list comes
// in. The loader already refuses events that no behaviour on the object declares, events outside their
// clip and unknown sprites; a frame number past a list's end only shows in play, as a missing picture.
#include <set>
#include <string>
#include <vector>

#include "check/rule_registry.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace check {

namespace {

// An operation that takes a frame number, the behaviour that declares it and the lists it indexes.
struct FrameEvent {
    const char* event;
    const char* behaviour;
    std::vector<const char*> lists;
};

const std::vector<FrameEvent>& frame_events() {
    static const std::vector<FrameEvent> table = {
        {"a_SetNewSleepChSprite", "ChComponents", {"spritsSleepUp", "spritsSleepDown"}},
        {"a_SetNewSayChSprite", "ChComponents", {"spritsSayUp", "spritsSayDown"}},
        {"a_SetNewMoveChSprite", "ChComponents", {"spritsGoUp", "spritsGoDown"}},
        {"a_SetNewGetChSprite", "ChComponents", {"spritsGetUp", "spritsGetDown"}},
        {"a_SetNewDieChSprite", "ChComponents", {"spritsDieUp", "spritsDieDown"}},
        {"a_SetNewClimbChSprite", "ChComponents", {"spritsClimb"}},
        {"a_SetNewClimbUpChSprite", "ChComponents", {"spritsClimbUp"}},
    };
    return table;
}

const engine::Behaviour* behaviour_named(const engine::Object& o, const std::string& name) {
    for (const auto& b : o.components()) {
        if (b->class_info().name == name) return b.get();
    }
    return nullptr;
}

long long list_size(const engine::Behaviour& b, const std::string& field) {
    const engine::FieldInfo* info = b.class_info().find_field(field);
    if (!info || !info->save) return -1;
    engine::Json value = info->save(&b);
    return value.is_array() ? static_cast<long long>(value.size()) : -1;
}

std::string seconds(float t) {
    std::string s = std::to_string(t);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void check_animator(const engine::Object& o, const engine::Animator& animator, const std::string& file,
                    Findings& out) {
    const engine::AnimationController* controller =
        engine::animation_library().controller(animator.controller);
    if (!controller) return;                      // the loader reports it
    std::set<const engine::AnimationClip*> seen;  // states may share a clip
    for (const engine::AnimationState& state : controller->states) {
        if (!state.clip || !seen.insert(state.clip).second) continue;
        for (const engine::ClipEvent& e : state.clip->events) {
            for (const FrameEvent& fe : frame_events()) {
                if (e.name != fe.event) continue;
                const engine::Behaviour* b = behaviour_named(o, fe.behaviour);
                if (!b) continue;
                for (const char* list : fe.lists) {
                    long long size = list_size(*b, list);
                    if (size < 0 || (e.value.i >= 0 && e.value.i < size)) continue;
                    out.push_back({file, "object \"" + o.path() + "\"",
                                   "clip \"" + state.clip->name + "\" (" + state.clip->file + "), event \"" +
                                       e.name + "\" at " + seconds(e.time) + " s: frame " +
                                       std::to_string(e.value.i) + " is not in " + fe.behaviour + "." + list +
                                       " (" + std::to_string(size) + (size == 1 ? " frame)" : " frames)")});
                }
            }
        }
    }
}

[[maybe_unused]] const bool registered = add_rule("frame lists", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        for (const engine::Animator* a : o.get_components<engine::Animator>())
            check_animator(o, *a, file, out);
    });
});

}  // namespace

}  // namespace check
