#include "story/SaveStar.h"

void SaveStar::Activate() {}

void SaveStar::describe(engine::ClassBuilder<SaveStar>& c) {
    c.field("FlashSoundObj", &SaveStar::FlashSoundObj);
    c.field("Saved", &SaveStar::Saved);
}
