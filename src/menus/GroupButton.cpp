#include "menus/GroupButton.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/device.h"

void GroupButton::on_press() {
    Event();
}

void GroupButton::Event() {
    if (URL_adress.empty()) {
        engine::log::info("Нет ссылки!");
        return;
    }
    if (ClickSoundObj) engine::instantiate(ClickSoundObj);
    // The platform opens http(s) addresses and the pages shipped with the game, and warns about anything else.
    engine::Device::open_url(URL_adress);
}

void GroupButton::describe(engine::ClassBuilder<GroupButton>& c) {
    c.field("URL_adress", &GroupButton::URL_adress);
    c.field("ClickSoundObj", &GroupButton::ClickSoundObj);
}
