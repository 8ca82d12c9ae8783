// The game's language and the labels and pictures that follow it.
#include <gtest/gtest.h>

#include "app/game_classes.h"
#include "engine/core/context.h"
#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_label.h"
#include "engine/core/frame.h"
#include "engine/reflect/registry.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "localisation/GraphicLocalisation.h"
#include "localisation/LangSystem.h"
#include "localisation/TextLocalisation.h"

namespace {

// Each test gets its own scene, made the current one, with the game classes registered first so
// their components can be added to objects. The engine context is reset before the test and again
// after it, so neither an earlier test nor a later one sees state held there. The tests then set a
// device language or a stored code, activate an object, run one frame and read what it shows.
class Localisation : public testing::Test {
protected:
    void SetUp() override {
        mindrooms::register_game_classes();
        engine::set_scene(&scene);
        engine::context().reset();
    }
    void TearDown() override { engine::context().reset(); }
    // Builds the object inactive so that the label and its two translations are in place before
    // activation starts them; one frame then lets the localisation act. The text "scene" stands
    // for what the scene author typed, so getting it back means the label was left alone.
    std::string label_after_start(const std::string& ru, const std::string& en) {
        engine::Object* o = scene.create_object("Label", nullptr, false);
        o->add_component<engine::TextLabel>()->text = "scene";
        auto* l = o->add_component<TextLocalisation>();
        l->Ru = ru;
        l->En = en;
        o->set_active(true);
        engine::run_frame(scene, {});
        return o->get_component<engine::TextLabel>()->text;
    }
    engine::Scene scene;
};

TEST_F(Localisation, DeviceLanguageChoosesTheStoredCode) {
    struct Case {
        const char* lang;
        const char* code;
    };
    for (const Case c : {Case{"ru", "ru_RU"}, Case{"en", "en_US"}}) {
        engine::Device::set_language_override(c.lang);
        LangSystem::UpdateLanguage();
        EXPECT_EQ(engine::store().get_string("LanguageName"), c.code);
    }
    // A locale that is neither Russian nor English counts as English.
    EXPECT_EQ(engine::Device::language_of_locale("de_DE.UTF-8"), engine::Language::english);
    EXPECT_TRUE(engine::log::find("UpdateLanguage!"));
}

TEST_F(Localisation, LabelsTakeTheirLanguageUnlessUntranslated) {
    struct Case {
        const char* code;
        const char* ru;
        const char* en;
        const char* shown;
    };
    // Only the text of the stored language decides: row three falls back because its English text
    // is the placeholder, although the Russian one is filled in. An empty text counts as
    // untranslated too, and a stored code outside the two known ones changes nothing.
    const Case cases[] = {
        {"en_US", "Да", "Yes", "Yes"},
        {"ru_RU", "Да", "Yes", "Да"},
        {"en_US", "Да", "Text in localization", "scene"},
        {"ru_RU", "Text in localization", "Yes", "scene"},
        {"ru_RU", "", "Yes", "scene"},
        {"de_DE", "Да", "Yes", "scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.ru + " / " + c.en);
        engine::store().set_string("LanguageName", c.code);
        EXPECT_EQ(label_after_start(c.ru, c.en), c.shown);
    }
}

TEST_F(Localisation, ALabelShownBeforeAnyChoiceChoosesTheDevicesLanguage) {
    // Nothing is stored under "LanguageName" here, so the label's own start has to ask the device
    // and store the answer.
    engine::Device::set_language_override("ru");
    EXPECT_EQ(label_after_start("Да", "Yes"), "Да");
    EXPECT_EQ(engine::store().get_string("LanguageName"), "ru_RU");
}

TEST_F(Localisation, PicturesTakeTheirLanguageWhenBothAreSet) {
    engine::Sprite ru, en, scene_sprite;
    ru.name = "ru";
    en.name = "en";
    for (const char* code : {"ru_RU", "en_US"}) {
        engine::store().set_string("LanguageName", code);
        // With one picture missing the scene's sprite stays, even under ru_RU, where the needed
        // Russian picture is present.
        for (bool both : {true, false}) {
            engine::Object* o = scene.create_object("Sign", nullptr, false);
            o->add_component<engine::SpriteRenderer>()->sprite = &scene_sprite;
            auto* g = o->add_component<GraphicLocalisation>();
            g->Ru = &ru;
            g->En = both ? &en : nullptr;
            o->set_active(true);
            engine::run_frame(scene, {});
            const engine::Sprite* want = !both ? &scene_sprite : std::string(code) == "ru_RU" ? &ru : &en;
            EXPECT_EQ(o->get_component<engine::SpriteRenderer>()->sprite, want) << code << (both ? "" : " one missing");
        }
    }
}

}  // namespace
