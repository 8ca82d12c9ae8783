#pragma once
// A number button of the defence.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

namespace engine {
class TextLabel;
}

class ProtectSumbol : public engine::Behaviour {
public:
    // Content.
    engine::Color SleepColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color ActiveColor{0, 0, 0, 1};
    const engine::Sprite* DownButtonSprite = nullptr;
    const engine::Sprite* ButtonSprite = nullptr;
    engine::ObjectRef ClickObj;

    void UpdateSymbolVisible(bool down);
    void on_press() override;

    // The button's label: the first child of its first child.
    static engine::TextLabel* Label(const engine::Object* button);

    static void describe(engine::ClassBuilder<ProtectSumbol>& c);
};
