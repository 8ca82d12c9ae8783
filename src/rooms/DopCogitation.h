#pragma once
// Swaps the current space for another at two moments of its own animation: a circle shows, the
// camera's thought-space backdrop and the inventory's transition look switch, and the new space's
// character takes over. Placed as a direct child of the space it leaves.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class DopCogitation : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef SpaceObj;
    engine::ObjectRef CogiTranObj;
    engine::ObjectRef ParentCogiTranObj;
    bool ToCogi = false;

    static bool Transition;

    engine::Ref<engine::Animator> anim;

    void on_created() override;
    void a_ActivateNewSpace();
    void a_DeactivateOldSpace();

    static void describe(engine::ClassBuilder<DopCogitation>& c);

private:
    // The day's root: this object's grandparent.
    engine::Object* day() const;
    void set_camera_look(bool inTransition);
};
