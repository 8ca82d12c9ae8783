// Fields, the store, animator parameters and sound sources.
#include <cmath>

#include "app/play/expectation.h"
#include "app/play/play_context.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"
#include "engine/services/key_value_store.h"

namespace mindrooms {

namespace {

// Serves twice: as the default tolerance of the volume and pitch steps, and as the level below
// which run_expect_music takes a source as silent.
constexpr double kDefaultLevelTolerance = 0.01;

using Json = nlohmann::json;

std::string compare_at(const ScriptStep& step, std::size_t at, const Json& seen) {
    Expectation e;
    std::size_t used = 0;
    std::string problem;
    if (!read_expectation(step, at, e, used, problem)) return problem;
    return check_expectation(seen, e);
}

// Finds the component of type T on the object named by the step's first word. It returns null,
// with the reason in `problem`, when there is no game, no such object or no such component, so
// callers only test the pointer.
template <typename T>
T* component_arg(PlayContext& play, const ScriptStep& step, const char* kind, std::string& problem) {
    if (!play.game(problem)) return nullptr;
    engine::Object* o = object_arg(play, step, 0, problem);
    if (!o) return nullptr;
    T* c = o->get_component<T>();
    if (!c) problem = std::string("expected ") + kind + " on " + o->path() + "; saw none";
    return c;
}

std::string expect_level(PlayContext& play, const ScriptStep& step, const char* what, float (*read)(const engine::SoundSource&)) {
    std::string problem;
    auto* source = component_arg<engine::SoundSource>(play, step, "a SoundSource", problem);
    if (!source) return problem;
    // The third word is optional. With 0.5 wanted and the default tolerance, 0.508 passes (0.008
    // off) and 0.52 fails (0.02 off); a difference equal to the tolerance passes.
    double want = 0, tolerance = kDefaultLevelTolerance;
    parse_number(step.arg(1), want);
    if (step.arg_count() > 2) parse_number(step.arg(2), tolerance);
    const double seen = read(*source);
    if (std::abs(seen - want) <= tolerance) return {};
    return std::string("expected ") + what + " " + shown(want) + " within " + shown(tolerance) + "; saw " +
           shown(seen);
}

}  // namespace

// The number is the index of the first word of the expectation, after the words that say where to
// look. It has to agree with the index the matching run function gives compare_at: 1 for a store
// key, 2 for a class and field, 3 for an object, component and field.
std::string check_expectation_at_1(const ScriptStep& step) {
    return check_expectation_words(step, 1, 0);
}
std::string check_expectation_at_2(const ScriptStep& step) {
    return check_expectation_words(step, 2, 0);
}
std::string check_expectation_at_3(const ScriptStep& step) {
    return check_expectation_words(step, 3, 0);
}

std::string check_sound_level(const ScriptStep& step) {
    // Starts at 1 because word 0 names the object. The loop takes in the wanted level and, when
    // given, the tolerance.
    for (std::size_t i = 1; i < step.arg_count(); ++i) {
        if (std::string p = check_number(step.arg(i), "a number"); !p.empty()) return p;
    }
    return {};
}

std::string run_expect_field(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    engine::Object* o = object_arg(play, step, 0, problem);
    if (!o) return problem;
    const engine::Behaviour* component = nullptr;
    for (const auto& c : o->components()) {
        // A destroyed component can still be in the list, so it is passed over. The name must be
        // that of the component's own class; naming a base class finds nothing. With several of
        // one class, the first is read.
        if (!c->destroyed() && c->class_info().name == step.arg(1)) {
            component = c.get();
            break;
        }
    }
    if (!component) return "expected a " + step.arg(1) + " on " + o->path() + "; saw none";
    const engine::FieldInfo* f = component->class_info().find_field(step.arg(2));
    if (!f) return "expected a field " + step.arg(2) + " of " + step.arg(1) + "; saw none";
    // The field is read through its save function, so the comparison sees the same JSON form that
    // saving the field gives.
    return compare_at(step, 3, f->save(component));
}

std::string run_expect_class_field(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    const engine::ClassInfo* c = engine::registry().find(step.arg(0));
    if (!c) return "expected a class " + step.arg(0) + "; saw none";
    const engine::FieldInfo* f = c->find_class_field(step.arg(1));
    if (!f) return "expected a class-level field " + step.arg(1) + " of " + step.arg(0) + "; saw none";
    // A class-level field belongs to no instance, so there is no component to pass.
    return compare_at(step, 2, f->save(nullptr));
}

std::string run_expect_store(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    const auto value = engine::store().get(step.arg(0));
    if (!value) return "expected the key to be stored; saw no key";
    // The stored type carries over into the JSON value: an int stays an integer and a string stays
    // a string, so the expectation is checked against the type that was written.
    const Json seen = std::visit([](const auto& v) { return Json(v); }, *value);
    return compare_at(step, 1, seen);
}

std::string run_expect_store_missing(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    const auto value = engine::store().get(step.arg(0));
    if (!value) return {};
    // Shows the value as JSON, so a stored string appears in quotes and the text "1" can be told
    // from the number 1.
    return "expected no key; saw " + std::visit([](const auto& v) { return Json(v); }, *value).dump();
}

std::string run_expect_param(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    auto* animator = component_arg<engine::Animator>(play, step, "an Animator", problem);
    if (!animator) return problem;
    const auto p = animator->find_parameter(step.arg(1));
    if (!p) return "expected a parameter " + step.arg(1) + " of controller \"" + animator->controller + "\"; saw none";
    Json seen;
    // The parameter's type decides which member holds its value; a trigger is read as a boolean,
    // true or false.
    switch (p->type) {
        case engine::ParameterType::boolean:
        case engine::ParameterType::trigger: seen = p->b; break;
        case engine::ParameterType::integer: seen = p->i; break;
        case engine::ParameterType::number: seen = p->f; break;
    }
    return compare_at(step, 2, seen);
}

std::string run_expect_playing(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    auto* source = component_arg<engine::SoundSource>(play, step, "a SoundSource", problem);
    if (!source) return problem;
    // Asks only whether the source is playing. A source at volume 0 passes here, while the music
    // step would not count it as heard.
    return source->is_playing() ? "" : "expected it playing; saw it silent";
}

std::string run_expect_music(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    // Stays null for "none". No object found below can equal it then, so any music heard lands in
    // `others` and fails the step.
    engine::Object* want = nullptr;
    if (step.arg(0) != "none") {
        want = object_arg(play, step, 0, problem);
        if (!want) return problem;
    }
    // Heard as a player hears it: playing, in an active object, loud and high enough to be noticed.
    bool wanted_heard = false;
    std::string others;
    // Only objects with one of these two tags count as music, so a wanted object without either
    // tag is reported as not heard. A track faded to volume 0.005 is under the 0.01 floor and is
    // ignored.
    for (const char* tag : {"FonMusik", "CogiFonMusik"}) {
        for (engine::Object* o : engine::find_all_with_tag(tag)) {
            auto* s = o->get_component<engine::SoundSource>();
            if (!s || !s->is_playing() || s->volume < kDefaultLevelTolerance || s->pitch < kDefaultLevelTolerance)
                continue;
            if (o == want) {
                wanted_heard = true;
            } else {
                others += (others.empty() ? "" : ", ") + o->path();
            }
        }
    }
    // The missing track is reported first, together with what was heard in its place. Only when
    // the wanted one is heard, or none is wanted, do the extra tracks become the problem.
    if (want && !wanted_heard)
        return "expected " + want->path() + " heard; heard " + (others.empty() ? "no music" : others);
    if (!others.empty())
        return "expected " + (want ? "only " + want->path() : std::string("no music")) + " heard; heard " + others +
               " too";
    return {};
}

std::string run_expect_volume(PlayContext& play, const ScriptStep& step) {
    // The lambda captures nothing, so it converts to the plain function pointer that expect_level
    // takes.
    return expect_level(play, step, "volume", [](const engine::SoundSource& s) { return s.volume; });
}

std::string run_expect_pitch(PlayContext& play, const ScriptStep& step) {
    return expect_level(play, step, "pitch", [](const engine::SoundSource& s) { return s.pitch; });
}

}  // namespace mindrooms
