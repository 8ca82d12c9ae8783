#pragma once
// An object that can open a dialogue.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Talker : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef sayPanelObj;
    std::string BranchName;
    float StartSpeed = 0.03f;
    int Status = 0;
    int OptionIndex = 0;
    std::vector<engine::ObjectRef> Talkers;
    bool isInit = false;
    bool UnlimiteDistance = false;
    bool AutoSay = false;

    static engine::Ref<Talker> activeTalker;
    static int indexTalker;
    static int SayIndex;
    static engine::ObjectRef ActiveTalkObj;
    static bool JumpToBranch;

    void SayStart();

    static void describe(engine::ClassBuilder<Talker>& c);
};
