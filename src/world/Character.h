#pragma once
// The player's character: its state lives in class-level fields that the whole game reads and writes.
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class Character : public engine::Behaviour {
public:
    static bool isActive;
    static engine::Vec2 PosInMap;
    static engine::Vec2 FinalPosInMap;
    // None until the first walk is planned; "" when no step is left. The next step is the last letter.
    static std::optional<std::string> Way;
    static engine::Ref<Character> activeCharacter;
    static engine::ObjectRef tran;

    static void UpdatePosInMap();

    static void describe(engine::ClassBuilder<Character>& c);
};
