#pragma once
// What a field needs while content is loaded: references resolved by path, templates, sprites, sounds.
#include <functional>
#include <string>

#include "engine/core/object_ref.h"

namespace engine {

struct Sprite;
struct SoundClip;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Resolves an object path of the file being loaded; `assign` runs once the whole file is built.
    virtual void resolve_object(const std::string& path, std::function<void(ObjectRef)> assign) = 0;
    // The root object of the named template (never in the scene).
    virtual ObjectRef template_root(const std::string& name) = 0;
    virtual const Sprite* sprite(const std::string& name) = 0;
    virtual const SoundClip* sound(const std::string& name) = 0;
    // Throws a ContentError naming the file, object path and field being loaded.
    [[noreturn]] virtual void fail(const std::string& what) = 0;
};

}  // namespace engine
