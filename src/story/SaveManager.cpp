/*
 * Writes the running game into the key-value store and restores it from there. Save reads the
 * shared Character fields, the tagged day and room objects and the active music, then commits
 * once. Load finds the saved room by name inside the current day, swaps rooms, and only then sets
 * up that room's character, the map and the save star. CheckFormat decides whether a store can be
 * continued, and SetAside replaces one that cannot.
 */
#include "story/SaveManager.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"
#include "music/FonMusic.h"
#include "story/SaveStar.h"
#include "world/Character.h"
#include "world/Map.h"

namespace {

// An ordinary room wins over a thought space when both tags are found; null when neither is, which
// Save stores as an empty room name.
engine::Object* active_room() {
    if (engine::Object* room = engine::find_with_tag("Space")) return room;
    return engine::find_with_tag("CogiSpace");
}

// Sets both the animator flag and the star's own field, because SaveStar::SetStandartVisible later
// copies the field to the animator and would undo the animator flag alone.
void mark_save_star_saved() {
    engine::Object* star = engine::find_with_tag("SaveStar");
    if (!star) return;
    if (auto* a = star->get_component<engine::Animator>()) a->set_bool("Saved", true);
    if (auto* s = star->get_component<SaveStar>()) s->Saved = true;
}

// The search starts at child 1, so the day's first child is never taken for a room, even if its
// name matches.
engine::Object* room_of_day(engine::Object* day, const std::string& name) {
    for (std::size_t i = 1; i < day->child_count(); ++i) {
        if (day->child(i)->name() == name) return day->child(i);
    }
    return nullptr;
}

// Counts up from 1 to the first unused name: if a file ending in .set-aside-1 exists, the result
// ends in .set-aside-2, so a save kept earlier is not overwritten.
std::filesystem::path free_aside_path(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = path;
        aside += ".set-aside-" + std::to_string(n);
        if (!std::filesystem::exists(aside)) return aside;
    }
}

}  // namespace

void SaveManager::Save() {
    engine::KeyValueStore& s = engine::store();
    engine::log::info("Game Saved!");
    s.set_int(kFormatKey, kFormatVersion);
    s.set_int("HP", Character::HP);
    engine::log::info("SavedHP = " + std::to_string(Character::HP));
    std::vector<engine::Object*> days = engine::find_all_with_tag("Day");
    s.set_string("SavedDayName", days.empty() ? std::string() : days.back()->name());
    engine::Object* room = active_room();
    s.set_string("SavedRoomName", room ? room->name() : std::string());
    engine::log::info("New SavedDay = " + s.get_string("SavedDayName"));
    // Without a character the position and facing keys keep their earlier values, while the other
    // keys are still replaced.
    if (engine::Object* ch = engine::find_object("Character"); ch && Character::activeCharacter) {
        engine::Vec3 p = ch->position();
        s.set_float("SavedPlayerPositionX", p.x);
        s.set_float("SavedPlayerPositionY", p.y);
        s.set_string("SavedPlayerUpDimention", Character::isUp ? "Up" : "Down");
        s.set_string("SavedPlayerRightDimention", Character::isRight ? "Right" : "Left");
    }
    FonMusic* music = FonMusic::Active();
    s.set_string("SavedThemeName", music ? music->object().name() : std::string());
    // One transaction for every key of this save.
    s.commit();
}

void SaveManager::Load() {
    engine::KeyValueStore& s = engine::store();
    // HP is overwritten before the room is looked up, so the fallback below works on the stored
    // value: 0 or less becomes 10, anything higher stays.
    Character::HP = s.get_int("HP");
    engine::log::info("LoadHP = " + std::to_string(Character::HP));

    engine::Object* day = engine::find_with_tag("Day");
    std::string roomName = s.get_string("SavedRoomName");
    engine::Object* room = day ? room_of_day(day, roomName) : nullptr;
    if (!room) {
        // A damaged or foreign save: better alive where she stands than lost in no room.
        engine::log::warning("Load: the key \"SavedRoomName\" names \"" + roomName + "\", which is not a room of " +
                             (day ? "the day \"" + day->name() + "\"" : std::string("any day")) +
                             "; the player stays where she is");
        if (Character::HP <= 0) Character::HP = 10;
        Character::isDamage = false;
        Character::isActive = true;
        return;
    }

    // The old room goes inactive before the saved one goes active, so the saved room ends up
    // active even when both are the same.
    if (engine::Object* thought = engine::find_with_tag("CogiSpace")) {
        thought->set_active(false);
    } else if (engine::Object* ordinary = engine::find_with_tag("Space")) {
        ordinary->set_active(false);
    }
    room->set_active(true);
    if (FonMusic* current = FonMusic::Active()) {
        engine::SoundSource* sound = current->aud.get();
        FonMusic* own = FonMusic::MusikInRoom(room);
        if (!own) {
            if (sound) sound->play();
            current->Status = u'N';
        } else if (sound) {
            engine::SoundSource* ownSound = own->aud.get();
            // A different clip or pitch counts as different music: the same clip at 1.0 and 0.8
            // changes the status, but only while the current sound plays at a pitch above 0.
            const float ownPitch = ownSound ? ownSound->pitch : 0.0f;
            if ((own->Clip() != current->Clip() || ownPitch != sound->pitch) && sound->is_playing() && sound->pitch > 0)
                current->Status = u'X';
        }
    }
    if (engine::Object* fon = day->find_child("Camera/Fon")) fon->set_active(room->tag() == "CogiSpace");

    if (engine::Object* ch = room->find_child("Character")) {
        if (auto* character = ch->get_component<Character>()) {
            Character::activeCharacter = character;
            // Init points the shared tran, anim and rend at this room's character; the facing and
            // cell calls below work through them, so it has to run first.
            character->Init();
            if (engine::Object* first = ch->child(0)) {
                if (auto* chc = first->get_component<ChComponents>()) chc->Init();
                if (engine::Object* sprite = first->find_child("ChSprite")) {
                    if (auto* chs = sprite->get_component<ChSprite>()) chs->Init();
                }
            }
            Character::isActive = true;
            ch->set_position({s.get_float("SavedPlayerPositionX"), s.get_float("SavedPlayerPositionY"), 0});
            bool up = s.get_string("SavedPlayerUpDimention") == "Up";
            bool right = s.get_string("SavedPlayerRightDimention") == "Right";
            character->startUpDimention = up;
            character->startRightDimention = right;
            Character::isUp = up;
            Character::isRight = right;
            Character::LookTo(up, right);
            Character::UpdatePosInMap();
            Character::isDamage = false;
            // An empty way makes Move return at once, so steps planned before the load are
            // dropped.
            Character::Way = "";
        }
    }
    Map::Focus.reset();
    Map::UpdateMap();
    mark_save_star_saved();
}

// Format 1 is current: a stored 1 or a missing key continues, 2 is reported as newer, 0 or a
// negative number as unknown; the last two cases go to SetAside and return false.
bool SaveManager::CheckFormat() {
    engine::KeyValueStore& s = engine::store();
    if (!s.has_key(kFormatKey)) return true;  // an empty store, or a save from before the format key
    int version = s.get_int(kFormatKey);
    if (version == kFormatVersion) return true;
    if (version > kFormatVersion) {
        SetAside("it was written by a newer release (format " + std::to_string(version) + ", this one reads " +
                 std::to_string(kFormatVersion) + ")");
    } else {
        SetAside("its key \"" + std::string(kFormatKey) + "\" is not a format this release knows");
    }
    return false;
}

void SaveManager::SetAside(const std::string& why) {
    std::filesystem::path path = engine::store().path();
    // Read now, because the store is replaced below and the language is to survive that.
    std::string language = engine::store().get_string("LanguageName");
    if (path.empty()) {
        engine::log::warning("The saved game cannot be continued: " + why + "; a new game starts");
        engine::set_store(engine::KeyValueStore::in_memory());
    } else {
        // Closed before the rename, since some systems refuse to rename an open file. path is a
        // local copy, so it outlives the store.
        engine::set_store(nullptr);  // closes the file
        std::filesystem::path aside = free_aside_path(path);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            // Writing the new game over it would lose the old one; play this run without saving to disk.
            engine::log::warning("The saved game " + path.string() + " cannot be continued: " + why +
                                 ", and it could not be moved aside (" + ec.message() +
                                 "); a new game starts and is not saved to disk");
            engine::set_store(engine::KeyValueStore::in_memory());
        } else {
            engine::log::warning("The saved game " + path.string() + " cannot be continued: " + why +
                                 "; it is kept as " + aside.string() + " and a new game starts");
            engine::set_store(engine::KeyValueStore::open_file(path));
        }
    }
    if (!language.empty()) engine::store().set_string("LanguageName", language);
}
