// A talking box: its dialogue, not a tap, opens it; "[E2]" hands its item over once, and the talker's
// next dialogue reads the branch "BoxOpen".
#include "dialogue/dialogue_scene.h"

#include "items/Box.h"
#include "items/Inventar.h"

namespace {

using dialogue_test::DialogueScene;

// Plays dialogues with an "[E2]" marker and checks what the marker does to the box beside the
// talker and to the inventory. Two empty slots are set up per test, and carried() counts those
// whose sprite is the key, so a second handover would show as 2.
class TalkingBox : public DialogueScene {
protected:
    void SetUp() override {
        DialogueScene::SetUp();
        engine::Sprite key;
        key.name = "items:key";
        engine::assets().add_sprite(key);
        // Slots is static and outlives a test, so entries left by an earlier one are dropped
        // before this scene's two are added.
        Inventar::Slots.clear();
        for (int i = 0; i < 2; ++i)
            Inventar::Slots.emplace_back(scene.create_object("Slot")->add_component<engine::SpriteRenderer>());
    }
    static const engine::Sprite* key() { return engine::assets().sprite("items:key"); }
    static int carried() {
        int n = 0;
        for (auto& s : Inventar::Slots) n += s->sprite == key() ? 1 : 0;
        return n;
    }
    // Taps through the dialogue until it ends.
    void talk_to_the_end() {
        // The limit of ten rounds keeps a dialogue that never ends from looping here forever.
        for (int i = 0; i < 10 && Talker::ActiveSayTextList; ++i) {
            type_out();
            tap_panel();
        }
        until_closed();
    }
};

TEST_F(TalkingBox, ItsDialogueOpensItOnceAndTheNextTalkReadsBoxOpen) {
    // Both pages carry the marker, and there is a free slot for a second key, so it is the open
    // box that has to refuse the second handover.
    write("Standart", "Here it is.[E2]#Twice?[E2]", "en_US", "Clock");
    write("BoxOpen", "Empty now.", "en_US", "Clock");
    make_character(1, 1);
    Talker* clock = make_talker(2, 1, "Clock");
    auto* box = clock->object().add_component<Box>();
    box->GettedElementSprite = key();
    frame();

    box->on_press();
    EXPECT_FALSE(box->Open) << "a box that talks is not opened by a tap";
    EXPECT_EQ(carried(), 0);

    tap(clock->object().position().xy());
    frame();
    type_out();
    EXPECT_EQ(shown(), "Here it is.");
    EXPECT_TRUE(box->Open);
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(clock->BranchName, "BoxOpen");
    talk_to_the_end();
    EXPECT_EQ(carried(), 1) << "an open box gives nothing more";
    EXPECT_TRUE(Character::isActive);

    tap(clock->object().position().xy());
    frame();
    EXPECT_EQ(Talker::ActiveFile, "Dialoge/Day_T/Hall/Clock/BoxOpen/en_US.txt");
    type_out();
    EXPECT_EQ(shown(), "Empty now.");
}

TEST_F(TalkingBox, OpeningATalkerWithoutABoxWarnsAndTheDialogueGoesOn) {
    // The marker stands in mid-page: it vanishes from the shown text and the words around it join
    // up.
    write("Standart", "Take it.[E2] Or not.#Bye.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    frame();
    nina->SayStart();
    frame();
    type_out();
    EXPECT_EQ(shown(), "Take it. Or not.");
    EXPECT_TRUE(log_has("Dialogue: Box is missing on Day_T/Hall/Tile_2_1/Nina")) << "the missing box is named";
    EXPECT_EQ(nina->BranchName, "Standart");
    EXPECT_EQ(carried(), 0);
    talk_to_the_end();
    EXPECT_TRUE(Character::isActive);
}

}  // namespace
