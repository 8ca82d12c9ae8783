#pragma once
// The engine's services in one place: the scene, the class registry, the store, the trigger and
// click areas, the pointer router, the animation system and library, the assets, time and random.
// Each keeps its own accessor (scene(), store(), ...) for the code that uses it; the context is where
// they are all reached together and brought back to a clean engine at once, so a test starts from
// one reset and no service can be forgotten.
namespace engine {

class Scene;
class Registry;
class KeyValueStore;
class AreaWorld;
class PointerRouter;
class AnimationSystem;
class AnimationLibrary;
class Assets;

class Context {
public:
    Scene& scene();  // the current scene; there must be one
    Registry& registry();
    KeyValueStore& store();
    AreaWorld& areas();
    PointerRouter& pointer();
    AnimationSystem& animation();
    AnimationLibrary& animations();
    Assets& assets();

    // A clean engine: the current scene (if any) emptied, class-level fields at their defaults, an
    // empty store in memory and no streaming-assets folder, no areas, no pointer press, no clips or controllers, no sprites or
    // sounds, the default sorting layers, no audio device, time and the random numbers from the
    // start, device overrides and quit requests forgotten, no captured log lines. Class
    // registrations stay: they are made once and describe the program, not a game.
    void reset();
};

Context& context();

}  // namespace engine
