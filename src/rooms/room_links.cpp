/*
 * Keeps the one shared RoomLinks table and files the callbacks of a canvas button in it.
 */
#include "rooms/room_links.h"

// Ref<T>::operator-> is defined with the scene.
#include "engine/core/scene.h"

RoomLinks& room_links() {
    // Built on the first call, so it exists whenever a subsystem registers.
    static RoomLinks links;
    return links;
}

void add_canvas_button(const char* child_path, engine::ObjectRef& obj, engine::Ref<engine::Animator>& anim) {
    RoomLinks& links = room_links();
    // Keeps the path pointer and references to both fields, so all three must outlive the table.
    links.camera_ready.push_back([child_path, &obj, &anim](engine::Object& camera) {
        engine::Object* button = camera.find_child(child_path);
        obj = button;
        anim = button ? engine::Ref<engine::Animator>(button->ref()) : nullptr;
    });
    links.buttons_sleep.push_back([&anim](bool sleep) {
        if (anim) anim->set_bool("Sleep", sleep);
    });
    links.buttons_show.push_back([&obj] {
        if (engine::Object* button = obj.get()) button->set_active(true);
    });
}
