#pragma once
// The saved game in the engine's key-value store: the day, the room, the character's hit points,
// position and facing and the music's name. Save writes every key and commits them together, so the
// store holds either the old save or the new one.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class SaveManager : public engine::Behaviour {
public:
    // Written with every save, so a later release can tell an old save from its own.
    static constexpr const char* kFormatKey = "SaveFormat";
    static constexpr int kFormatVersion = 1;

    static void Save();
    // Back to the saved room with the saved hit points, position and facing (after a death).
    static void Load();

    // A save this build cannot continue (from a newer release, or with a damaged format key) is set
    // aside; returns false when it was.
    static bool CheckFormat();
    // Moves the save file aside (nothing is deleted) and continues with an empty store at the same
    // place, keeping the language.
    static void SetAside(const std::string& why);

    static void describe(engine::ClassBuilder<SaveManager>&) {}
};
