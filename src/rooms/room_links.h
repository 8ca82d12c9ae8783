#pragma once
// What the rooms ask of the subsystems built on them: the doors take keys from the inventory and
// may speak, the camera sets up the day's on-screen buttons, the room swap shows the save point and
// the speech markers, and a death loads the saved game. Each later subsystem fills its entries when
// its classes are registered; an entry nobody filled answers as a game without that subsystem would.
#include <functional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/assets.h"
#include "engine/core/object.h"

struct RoomLinks {
    // Items: the inventory.
    std::function<bool()> inventory_not_empty;
    std::function<bool(const engine::Sprite*)> inventory_holds;
    std::function<void(const engine::Sprite*)> inventory_remove;

    // Dialogue: a door's remark (true when a dialogue started); told when a room change ends.
    std::function<bool(engine::Object& door)> remark;
    std::vector<std::function<void()>> transition_ended;
    // Dialogue: the talkers that speak by themselves once a portal passage has ended.
    std::function<void()> auto_say;
    // Dialogue: an opened big door switches the talkers of the Brancher on its object.
    std::function<void(engine::Object& door)> rebranch;

    // Story: the saved game after a death; saving the game (portal passages save); told when a room
    // has been entered.
    std::function<void()> load_saved_game;
    std::function<void()> save_game;
    std::vector<std::function<void()>> room_entered;

    // Items and menus: the buttons on the camera's canvas take their objects from it, put themselves
    // to sleep or wake, and are shown once the day has begun.
    std::vector<std::function<void(engine::Object& camera)>> camera_ready;
    std::vector<std::function<void(bool sleep)>> buttons_sleep;
    std::vector<std::function<void()>> buttons_show;

    bool has_items() const { return inventory_not_empty && inventory_not_empty(); }
    bool holds(const engine::Sprite* s) const { return inventory_holds && inventory_holds(s); }
    void remove(const engine::Sprite* s) const {
        if (inventory_remove) inventory_remove(s);
    }
};

// Registration data, like the class registry: kept across scenes and resets.
RoomLinks& room_links();

// A button on the day camera's canvas (the inventory and pause buttons): takes its object and state
// machine from the canvas child at CHILD_PATH, sleeps with the others and is shown when the day begins.
// OBJ and ANIM are the button class's own class-level fields.
void add_canvas_button(const char* child_path, engine::ObjectRef& obj, engine::Ref<engine::Animator>& anim);
