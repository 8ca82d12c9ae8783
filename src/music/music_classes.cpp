/*
 * Ties each music class to the name it is registered under, in one call that covers the whole
 * group.
 */
#include "music/music_classes.h"

#include "music/FonMusic.h"
#include "music/LoopSoundEffect.h"
#include "music/MusicEnd.h"
#include "music/MusicHome.h"

void register_music_classes() {
    engine::register_class<FonMusic>("FonMusic");
    engine::register_class<MusicEnd>("MusicEnd");
    engine::register_class<LoopSoundEffect>("LoopSoundEffect");
    engine::register_class<MusicHome>("MusicHome");
}
