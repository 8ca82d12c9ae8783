#pragma once
// The choice panel: two or three option buttons filled from a choice phrase.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Selection : public engine::Behaviour {
public:
    static std::string ParentSayText;
    static std::string ButtonText1;
    static std::string FillButtonText1;
    static std::string ButtonText2;
    static std::string FillButtonText2;
    static std::string ButtonText3;
    static std::string FillButtonText3;

    unsigned char indexFillButton = 1;

    void on_created() override;
    void on_start() override;
    void Destroy();

    static void describe(engine::ClassBuilder<Selection>& c);
};
