#include "dialogue/dialogue_classes.h"

#include "dialogue/Brancher.h"
#include "dialogue/SayMetka.h"
#include "dialogue/SayPanel.h"
#include "dialogue/SayText.h"
#include "dialogue/Selection.h"
#include "dialogue/SelectionButton.h"
#include "dialogue/Talker.h"
#include "dialogue/dialogue_links.h"
#include "engine/core/object.h"  // Ref<Talker>::get, which clang does not find instantiated elsewhere
#include "localisation/LangSystem.h"
#include "music/FonMusic.h"

void register_dialogue_classes() {
    engine::register_class<Talker>("Talker");
    engine::register_class<SayText>("SayText");
    engine::register_class<SayPanel>("SayPanel");
    engine::register_class<SayMetka>("SayMetka");
    engine::register_class<Selection>("Selection");
    engine::register_class<SelectionButton>("SelectionButton");
    engine::register_class<Brancher>("Brancher");
    // The dialogue knows which file is active: the language's reader asks it.
    LangSystem::SetDialogueLocationSource([]() -> std::optional<std::string> {
        Talker* talker = Talker::activeTalker.get();
        if (!talker) return std::nullopt;
        return Talker::DialogueLocation(*talker, Talker::ActiveBranchName);
    });
    // A dialogue ducks the music and restores it; with no music playing there is nothing to steer.
    dialogue_links().music_status = [](const std::string& status) {
        if (status.size() == 1) FonMusic::SetStatus(static_cast<char16_t>(status[0]));
    };
    dialogue_links().end_music = [] {
        FonMusic::End();
        return true;
    };
}
