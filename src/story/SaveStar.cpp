#include "story/SaveStar.h"

#include "world/arrival_reactions.h"

void SaveStar::Activate() {}

void SaveStar::describe(engine::ClassBuilder<SaveStar>& c) {
    c.field("FlashSoundObj", &SaveStar::FlashSoundObj);
    c.field("Saved", &SaveStar::Saved);
    arrival_reactions::add<SaveStar>("SaveStar", &SaveStar::Activate);
}
