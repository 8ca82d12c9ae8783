#include "menus/GameContinueButton.h"

#include "engine/services/device.h"

void GameContinueButton::Event() {
    if (anim) anim->set_bool("isDown", false);
    // The platform opens http(s) addresses and the pages shipped with the game.
    if (!URL_adress.empty()) engine::Device::open_url(URL_adress);
}

void GameContinueButton::describe(engine::ClassBuilder<GameContinueButton>& c) {
    c.field("isDown", &GameContinueButton::isDown);
    c.field("isEnter", &GameContinueButton::isEnter);
    c.field("ButtonClickSoundObj", &GameContinueButton::ButtonClickSoundObj);
    c.field("URL_adress", &GameContinueButton::URL_adress);
}
