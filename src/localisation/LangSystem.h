#pragma once
// The game's language: a code under the key "LanguageName", chosen from the device.
#include <functional>
#include <optional>
#include <string>

class LangSystem {
public:
    static constexpr const char* Key = "LanguageName";

    // Stores "ru_RU" on a Russian device and "en_US" on any other.
    static void UpdateLanguage();
    // The text of the active dialogue's file with every line feed replaced by "#"; "" when there is no
    // such file (the reader names it in a warning).
    static std::string GetLocalizationedText();
    // The same file as it stands, or none when it is missing or refused.
    static std::optional<std::string> ReadDialogueFile();

    // Where the active dialogue's file lies inside the streaming-assets folder, or none (with a
    // warning) when a name would lead outside it. The dialogue subsystem provides it, since it knows
    // the active talker and branch.
    using LocationSource = std::function<std::optional<std::string>()>;
    static void SetDialogueLocationSource(LocationSource source);
    // Whether the last read found its file, and the location it read (or meant to).
    static bool LastReadOk;
    static std::string LastLocation;
};
