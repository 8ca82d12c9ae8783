#pragma once
// What a dialogue command asks of parts of the game that are built after the dialogue: each of them
// registers its handler here (the arrow of dependency still points back at the dialogue). A handler
// that is not registered, or that answers false because the talker's object lacks the behaviour, is a
// content fault: the dialogue warns, naming the file and line, and goes on.
#include <functional>
#include <string>

namespace engine {
class Object;
}

struct DialogueLinks {
    // "[F" d "]": DayEnd of the talker's DEComponents with the fork.
    std::function<bool(engine::Object& talker, int fork)> end_day;
    // "[E2]": Get of the talker's Box.
    std::function<bool(engine::Object& talker)> open_box;
    // "[T]": StartFight of the talker's Attaker.
    std::function<bool(engine::Object& talker)> start_fight;
    // "[R]" and "[E3]": Repos(0) of the talker's first Reposer.
    std::function<bool(engine::Object& talker)> repos;
    // Whether the talker's first Reposer replaces the talker's own object.
    std::function<bool(engine::Object& talker)> repos_replaces_talker;
    // "[E1]": End of the background music.
    std::function<bool()> end_music;
    // The background music's status letter while a dialogue runs ("L") and after it ("R").
    std::function<void(const std::string& status)> music_status;
    // A fight runs: the music is left alone at the dialogue's end.
    std::function<bool()> fight_running;
    // "isSay" on the inventory button.
    std::function<void(bool say)> inventory_say;
};

DialogueLinks& dialogue_links();
