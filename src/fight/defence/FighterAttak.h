#pragma once
// An enemy's attack: one symbol and three buttons; the button with the same symbol makes it miss.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class FighterAttak : public engine::Behaviour {
public:
    // Content.
    int Level = 1;
    std::vector<const engine::Sprite*> SpritsOption_1;
    std::vector<const engine::Sprite*> SpritsOption_2;
    std::vector<const engine::Sprite*> SpritsOption_3;

    void StartAttak();
    void UpdateSymbols();
    void Attak();
    void EndAttak();

    // The first answer of an attack counts; later taps while its animation plays do nothing.
    bool TakeAnswer();

    static void describe(engine::ClassBuilder<FighterAttak>& c);

private:
    bool answered_ = false;
};
