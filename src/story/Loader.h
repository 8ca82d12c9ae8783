#pragma once
// The scene's loader: continues the saved day or starts a new game, then goes away.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Loader : public engine::Behaviour {
public:
    // Content: the day templates in story order, day n at item n - 1.
    std::vector<engine::ObjectRef> Days;
    bool RestartGame = false;

    void on_created() override;
    // The template named by a saved day name: its one or two last digits give the day number.
    // None for a name without a digit at its end or a number outside Days.
    engine::ObjectRef GetLoadDay(const std::string& DayName) const;
    void StartGame();

    static void describe(engine::ClassBuilder<Loader>& c);
};
