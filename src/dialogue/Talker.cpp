#include "dialogue/Talker.h"

#include "engine/core/object.h"
#include "rooms/room_links.h"
#include "world/arrival_reactions.h"

engine::Ref<Talker> Talker::activeTalker;
int Talker::indexTalker = 0;
int Talker::SayIndex = 0;
engine::ObjectRef Talker::ActiveTalkObj;
bool Talker::JumpToBranch = false;

void Talker::SayStart() {}

void Talker::describe(engine::ClassBuilder<Talker>& c) {
    c.field("sayPanelObj", &Talker::sayPanelObj);
    c.field("BranchName", &Talker::BranchName);
    c.field("StartSpeed", &Talker::StartSpeed);
    c.field("Status", &Talker::Status);
    c.field("OptionIndex", &Talker::OptionIndex);
    c.field("Talkers", &Talker::Talkers);
    c.field("UnlimiteDistance", &Talker::UnlimiteDistance);
    c.field("AutoSay", &Talker::AutoSay);
    c.class_field("activeTalker", &Talker::activeTalker);
    c.class_field("indexTalker", &Talker::indexTalker);
    c.class_field("SayIndex", &Talker::SayIndex);
    c.class_field("ActiveTalkObj", &Talker::ActiveTalkObj);
    c.class_field("JumpToBranch", &Talker::JumpToBranch);
    arrival_reactions::add<Talker>("Talker", &Talker::SayStart);
    // A door with a remark speaks instead of opening; the branch "Ignore" keeps it silent.
    room_links().remark = [](engine::Object& door) {
        auto* talker = door.get_component<Talker>();
        if (!talker || talker->BranchName == "Ignore") return false;
        talker->SayStart();
        return true;
    };
}
