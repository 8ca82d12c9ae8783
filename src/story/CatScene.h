#pragma once
// A cut scene that goes on when the player taps. The one named "Begin" opens a new game: it empties the
// saved game but keeps the language.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class CatScene : public engine::Behaviour {
public:
    // Content: scene objects or templates that its animation shows or creates.
    std::vector<engine::ObjectRef> EventObjects;
    // Its own state machine, taken before the first frame.
    engine::Ref<engine::Animator> anim;

    void on_start() override;
    void on_press() override;
    void ActivateEventObj(int indexObj);
    void CreateEventObj(int indexObj);
    void Destroy();

    static void describe(engine::ClassBuilder<CatScene>& c);

private:
    engine::Object* item(int index, const char* what) const;
};
