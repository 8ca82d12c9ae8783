/*
 * Stores the language code and reads the active dialogue's file from a location that a registered
 * source supplies. ReadDialogueFile does the reading and records its outcome in two statics;
 * GetLocalizationedText builds on it and turns a failed read into an empty text.
 */
#include "localisation/LangSystem.h"

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "engine/services/streaming_assets.h"

namespace {
// A function-local static is built on first use, so the source can be set at any point of
// start-up.
LangSystem::LocationSource& location_source() {
    static LangSystem::LocationSource source;
    return source;
}
}  // namespace

bool LangSystem::LastReadOk = false;
std::string LangSystem::LastLocation;

void LangSystem::UpdateLanguage() {
    engine::log::info("UpdateLanguage!");
    const bool russian = engine::Device::device_language() == engine::Language::russian;
    engine::store().set_string(Key, russian ? "ru_RU" : "en_US");
}

void LangSystem::SetDialogueLocationSource(LocationSource source) {
    location_source() = std::move(source);
}

std::optional<std::string> LangSystem::ReadDialogueFile() {
    // Reset first, so that each early return below reports a failed read; a location already
    // obtained stays in LastLocation.
    LastReadOk = false;
    LastLocation.clear();
    if (engine::store().get_string(Key).empty()) UpdateLanguage();
    if (!location_source()) return std::nullopt;
    const std::optional<std::string> location = location_source()();
    if (!location) return std::nullopt;
    LastLocation = *location;
    // The engine's reader is done within the call, so the frame waits exactly as long as the read.
    engine::TextRequest request = engine::StreamingAssets::request_text(*location);
    if (!request.done || !request.ok) return std::nullopt;
    LastReadOk = true;
    return std::move(request.text);
}

std::string LangSystem::GetLocalizationedText() {
    std::string text = ReadDialogueFile().value_or(std::string());
    // Only line feeds change: "a\r\nb" becomes "a\r#b", with the length kept.
    for (char& c : text)
        if (c == '\n') c = '#';
    return text;
}
