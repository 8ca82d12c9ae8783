// The character's frame lists: list by method, variant by facing, item by index; the class-level copies;
// half-cell moves and the sounds the frames create.
#include <gtest/gtest.h>

#include "character/SoundStep.h"
#include "character/character_scene.h"
#include "world/Climber.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

// Calls the character's component methods directly or through clip events, then reads back the
// shown sprite, the class-level copies and the positions. A frame method takes the list for the
// current up or down facing, picks an item by index and shows it on the shared renderer. Init and
// the enabling of a room decide which character the class-level members stand for. The ladder
// tests build on the same fixture and need an active climber and a target platform before an
// end-of-climb method is called.
class CharacterFrames : public CharacterScene {
protected:
    // Goes through the class-level Character::tran, so with several characters it returns the
    // component of the one that points to. Tests that need a particular character ask its object
    // instead.
    ChComponents& components() const { return *Character::tran->child(0)->get_component<ChComponents>(); }
    const engine::Sprite* shown() const { return Character::rend->sprite; }
    // The SoundStep component is what the tests search the scene for when they count sounds; the
    // template itself does not appear in those counts.
    engine::Object* sound_template(const std::string& name) {
        engine::Object* t = scene.create_template_object(name);
        t->add_component<SoundStep>();
        return t;
    }
};

TEST_F(CharacterFrames, EachMethodPicksItsListByTheUpFacingOnly) {
    floor({"#"});
    make_character(0, 0);
    ChComponents& c = components();
    // Every list gets frames of its own so a wrong list shows.
    auto frames_of = [](const std::string& stem) {
        std::vector<const engine::Sprite*> out;
        for (int i = 0; i < 3; ++i) {
            engine::Sprite s;
            s.name = "vera:" + stem + "_" + std::to_string(i);
            // The list keeps the address of the sprite that add_sprite returns, not of the local
            // one, which is gone after this pass of the loop.
            out.push_back(&engine::assets().add_sprite(s));
        }
        return out;
    };
    c.spritsSayUp = frames_of("say_up");
    c.spritsSayDown = frames_of("say_down");
    c.spritsGetUp = frames_of("get_up");
    c.spritsGetDown = frames_of("get_down");
    c.spritsDieUp = frames_of("die_up");
    c.spritsDieDown = frames_of("die_down");
    c.spritsClimb = frames_of("climb");
    c.spritsClimbUp = frames_of("climb_up");

    // Pairs a method with the lists it must use when facing up and facing down, so one loop can
    // call them all through the member pointer.
    struct Case {
        void (ChComponents::*method)(int);
        std::vector<const engine::Sprite*>* up;
        std::vector<const engine::Sprite*>* down;
    };
    // The two climbing rows name one list twice, because facing must make no difference there.
    const Case cases[] = {
        {&ChComponents::a_SetNewSleepChSprite, &c.spritsSleepUp, &c.spritsSleepDown},
        {&ChComponents::a_SetNewSayChSprite, &c.spritsSayUp, &c.spritsSayDown},
        {&ChComponents::a_SetNewMoveChSprite, &c.spritsGoUp, &c.spritsGoDown},
        {&ChComponents::a_SetNewGetChSprite, &c.spritsGetUp, &c.spritsGetDown},
        {&ChComponents::a_SetNewDieChSprite, &c.spritsDieUp, &c.spritsDieDown},
        {&ChComponents::a_SetNewClimbChSprite, &c.spritsClimb, &c.spritsClimb},
        {&ChComponents::a_SetNewClimbUpChSprite, &c.spritsClimbUp, &c.spritsClimbUp},
    };
    for (const Case& k : cases) {
        for (bool up : {true, false}) {
            // isRight is varied although no expectation depends on it: a method that chose by left
            // or right would fail in one of the passes.
            for (bool right : {true, false}) {
                SCOPED_TRACE(testing::Message() << (*k.up)[0]->name << " up=" << up << " right=" << right);
                Character::isUp = up;
                Character::isRight = right;
                (c.*k.method)(1);
                // Index 1 instead of 0, so a method that ignored its index and showed the first
                // frame would fail.
                EXPECT_EQ(shown(), (up ? *k.up : *k.down)[1]);
            }
        }
    }
}

TEST_F(CharacterFrames, AnIndexOutsideTheListKeepsTheFrameAndWarns) {
    floor({"#"});
    make_character(0, 0);
    Character::isUp = false;
    // Puts a known frame on show before the bad calls. In this list 1 is the last valid index, so
    // 2 lies just past the end and -1 just before the start.
    components().a_SetNewMoveChSprite(1);
    engine::log::clear_capture();
    for (int bad : {2, -1}) {
        components().a_SetNewMoveChSprite(bad);
        EXPECT_EQ(shown(), sprite("go_down_1"));
    }
    components().a_SetNewSayChSprite(0);  // an empty list
    EXPECT_EQ(shown(), sprite("go_down_1"));
    // One warning for each refused call: index 2, index -1 and the empty list. The valid call came
    // before the capture was cleared.
    ASSERT_EQ(engine::log::captured().size(), 3u);
    EXPECT_EQ(engine::log::captured()[0].level, engine::log::Level::warning);
}

TEST_F(CharacterFrames, InitWithoutStandingPosesWarnsOnceAndSharesNone) {
    floor({"#"});
    engine::Object* ch = make_character(0, 0);
    ChComponents& c = components();
    // Emptying one list shows that the two poses are handled apart: the up pose is still shared,
    // the down pose becomes null, and Init still sets Obj.
    c.spritsSleepDown.clear();
    engine::log::clear_capture();
    c.Init();
    c.Init();
    EXPECT_EQ(ChComponents::FirstSpriteSleepUp, sprite("sleep_up_0"));
    EXPECT_EQ(ChComponents::FirstSpriteSleepDown, nullptr);
    ASSERT_EQ(engine::log::captured().size(), 1u);
    EXPECT_EQ(engine::log::captured()[0].level, engine::log::Level::warning);
    EXPECT_NE(engine::log::captured()[0].text.find("spritsSleepDown"), std::string::npos);
    EXPECT_EQ(ChComponents::Obj, ch->child(0)->ref());
}

// Two rooms with a character each; only one room is active at a time.
TEST_F(CharacterFrames, EnablingARoomTakesOverItsCharactersRendererAndAnimation) {
    floor({"#"});
    engine::Object* first = make_character(0, 0);
    engine::Object* firstRoom = room;
    // The fixture's room member is replaced so that the next make_character builds in the kitchen;
    // firstRoom keeps the old one for switching back.
    room = scene.create_object("Kitchen");
    room->set_tag("Space");
    engine::Object* second = make_character(0, 0);
    room->set_active(false);
    engine::Animator* secondAnim = second->child(0)->get_component<engine::Animator>();
    // Switched off by hand so that the test can see the enabling of the room switch it on again.
    secondAnim->set_enabled(false);

    // The old room goes off before the new one comes on, so the room enabled last decides whose
    // renderer is current. The test does not call Init on either switch.
    firstRoom->set_active(false);
    room->set_active(true);
    EXPECT_EQ(Character::rend.object(), second->find_child("ChComponents/ChSprite")->ref());
    EXPECT_TRUE(secondAnim->enabled());
    EXPECT_EQ(ChSprite::Obj, second->find_child("ChComponents/ChSprite")->ref());

    room->set_active(false);
    firstRoom->set_active(true);
    EXPECT_EQ(Character::rend.object(), first->find_child("ChComponents/ChSprite")->ref());
    EXPECT_EQ(ChSprite::tran, first->find_child("ChComponents/ChSprite")->ref());
}

TEST_F(CharacterFrames, ClimbStepSoundsComeAtFramesTwoAndFiveOnly) {
    floor({"#"});
    make_character(0, 0);
    // Seven entries make indexes 0 to 6 valid. They can share one sprite because the sounds go by
    // the index, not by the picture.
    components().spritsClimb.assign(7, sprite("go_up_0"));
    components().soundClimbStepObj = sound_template("ClimbStep");
    for (int i = 0; i < 7; ++i) components().a_SetNewClimbChSprite(i);
    EXPECT_EQ(scene.find_all_components<SoundStep>().size(), 2u);
}

TEST_F(CharacterFrames, MoveTranslateMovesHalfACellForOptionsOneToFour) {
    floor({"#"});
    engine::Object* ch = make_character(0, 0);
    struct Case {
        int option;
        engine::Vec2 delta;
    };
    // Options 1 to 4 run clockwise from up right. Their x moves, 0.5 + 0.5 - 0.5 - 0.5, and their
    // y moves, 0.5 - 0.5 - 0.5 + 0.5, both add up to 0, so the character is back at its start
    // before the options that must not move it.
    const Case cases[] = {{1, {0.5f, 0.5f}}, {2, {0.5f, -0.5f}}, {3, {-0.5f, -0.5f}}, {4, {-0.5f, 0.5f}},
                          {0, {0, 0}},       {5, {0, 0}},        {-1, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Read again for each row, since the moves add up on the same character.
        engine::Vec2 before = ch->local_position().xy();
        components().a_MoveTranslate(c.option);
        EXPECT_EQ(ch->local_position().xy() - before, c.delta);
        EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10})) << "the sprite moves with it";
    }
}

TEST_F(CharacterFrames, InitSharesTheStandingListsOfTheCharacterInitialisedLast) {
    floor({"##"});
    engine::Object* first = make_character(0, 0);
    EXPECT_EQ(ChComponents::Obj, first->child(0)->ref());
    EXPECT_EQ(ChComponents::FirstSpriteSleepUp, sprite("sleep_up_0"));
    EXPECT_EQ(ChComponents::FirstSpriteSleepDown, sprite("sleep_down_0"));
    EXPECT_EQ(first->child(0)->local_position(), (engine::Vec3{0, 0, -10}));

    engine::Object* second = make_character(1, 0);
    ChComponents& c2 = *second->child(0)->get_component<ChComponents>();
    EXPECT_EQ(&ChComponents::SpritsSleepUp.list(), &c2.spritsSleepUp) << "the list itself, not a copy";
    // The list held three sprites. One more, added through the component, must show as a size of 4
    // through the class-level name, which a copy would miss.
    c2.spritsSleepUp.push_back(sprite("go_up_1"));
    EXPECT_EQ(ChComponents::SpritsSleepUp.size(), 4u);

    // The class-level name refers to the second character's own list, so it has to notice that
    // this list is gone. It does not fall back to the first character, whose list still has
    // sprites.
    engine::destroy(second);
    EXPECT_EQ(ChComponents::SpritsSleepUp.size(), 0u) << "a destroyed character's list reads as empty";
}

TEST_F(CharacterFrames, AWalkingClipShowsTheFramesAndLeavesStepSoundsWhereTheyWereMade) {
    auto& lib = engine::animation_library();
    // The second frame and the sound both fall at 0.2, so the sound is expected as soon as go_up_1
    // shows.
    lib.add_clip("walk", engine::Json::parse(R"({"length": 0.4, "events": [
                     {"time": 0.0, "call": "a_SetNewMoveChSprite", "int": 0},
                     {"time": 0.2, "call": "a_SetNewMoveChSprite", "int": 1},
                     {"time": 0.2, "call": "a_CreateSoundStep"}]})"),
                 "walk");
    lib.add_controller("walker", engine::Json::parse(R"({"parameters": [{"name": "Move", "type": "bool"}],
                           "states": [{"name": "Stand", "clip": "idle"}, {"name": "Walk", "clip": "walk"}],
                           "transitions": [{"from": "Stand", "to": "Walk", "conditions": [["Move", "==", true]]}]})"),
                       "walker");
    lib.link();
    floor({"###"});
    engine::Object* ch = make_character(0, 0);
    ch->child(0)->get_component<engine::Animator>()->controller = "walker";
    components().soundStepObj = sound_template("Step");

    Character::Way = "R";
    Character::Move();  // facing up
    frames(3);
    EXPECT_EQ(shown(), sprite("go_up_0"));
    frames(2);
    EXPECT_EQ(shown(), sprite("go_up_1"));
    auto steps = scene.find_all_components<SoundStep>();
    ASSERT_EQ(steps.size(), 1u);
    engine::Object* step = &steps[0]->object();
    // A sound with a parent would be carried along by it. Without one, the place it was made stays
    // right while the character glides on to the next tile.
    EXPECT_EQ(step->parent(), nullptr);
    engine::Vec3 made = step->position();
    EXPECT_EQ(made, ch->child(0)->position());
    frames(6);
    EXPECT_EQ(step->position(), made);
    EXPECT_EQ(ch->local_position().xy(), lattice(1, 0));
}

// A ladder from the tile (0, 0) up to the tile (2, 0) of an upper floor; its dots lie away from both
// tiles in x.
class ClimbEnd : public CharacterFrames {
protected:
    void SetUp() override {
        CharacterFrames::SetUp();
        floor({"#.#"});
        upper = tile_at(2, 0);
        ch = make_character(0, 0);
        // Created inactive so that both dots exist before the climber becomes active.
        ladder = scene.create_object("Ladder", room, false);
        // With this offset the dots stand at (3.2, -1) and (3.6, 1) in the room's coordinates, so
        // a position taken from a tile by mistake would show.
        ladder->set_local_position({3, 0, 0});
        scene.create_object("DotDown", ladder)->set_local_position({0.2f, -1, 0});
        scene.create_object("DotUp", ladder)->set_local_position({0.6f, 1, 0});
        auto* climber = ladder->add_component<Climber>();
        ladder->set_active(true);
        // The end-of-climb methods take the dots from the active climber and the destination from
        // ClimbToPlatform, so both are set before a test calls them.
        climber->SetActiveClimber();
        Climber::ClimbToPlatform = upper;
    }
    engine::Vec3 dot(const char* name) const { return ladder->find_child(name)->position(); }
    engine::Object* upper = nullptr;
    engine::Object* ch = nullptr;
    engine::Object* ladder = nullptr;
};

TEST_F(ClimbEnd, ClimbingUpPutsTheCharacterOnThePlatformAndTheSpriteAboveTheTopDot) {
    struct Case {
        const char* name;
        bool centre;
    };
    for (Case c : {Case{"on the tile", false}, Case{"on its CustomCenter", true}}) {
        SCOPED_TRACE(c.name);
        if (c.centre) {
            // A whole cell away, so a recomputed cell would show.
            engine::Object* centre = scene.create_object("CustomCenter", upper);
            centre->set_local_position({0.5f, 0.5f, 0});
        }
        // Both passes use the same character, so it is first put somewhere wrong; otherwise the
        // second pass could start from the first one's result. Its z is kept, because the method
        // must leave that unchanged.
        ch->set_position({9, 9, ch->position().z});
        float z = ch->position().z;
        float spriteZ = ChSprite::tran->position().z;
        // Cleared so that the true value checked at the end has to come from EndClimbUp.
        animator().set_bool("Move", false);
        components().EndClimbUp();

        // A CustomCenter child, where the tile has one, takes the place of the tile's own position
        // as the point to stand on.
        engine::Vec2 expected =
            c.centre ? upper->find_child("CustomCenter")->position().xy() : upper->position().xy();
        EXPECT_EQ(ch->position().xy(), expected);
        EXPECT_EQ(ch->position().z, z);
        EXPECT_EQ(Character::PosInMap, Map::IndexInMap(upper->local_position().xy())) << "the tile's cell";
        engine::Vec3 s = ChSprite::tran->position();
        // With DotUp at (3.6, 1) in the room, the sprite belongs at about (3.933, 1.86). The sums
        // are rounded, hence the small tolerance.
        EXPECT_NEAR(s.x, dot("DotUp").x + 0.333f, 1e-5);
        EXPECT_NEAR(s.y, dot("DotUp").y + 0.86f, 1e-5);
        EXPECT_EQ(s.z, spriteZ);
        EXPECT_TRUE(animator().get_bool("Move"));
    }
}

TEST_F(ClimbEnd, ClimbingDownPutsTheCharacterAtTheFootAndTheSpriteAtTheTopThenGlidesDown) {
    // The lower tile is the target this time, and isClimb is set by hand because no climb was
    // played before the call.
    Climber::ClimbToPlatform = tile_at(0, 0);
    Character::isClimb = true;
    float z = ch->position().z;
    float spriteZ = ChSprite::tran->position().z;
    components().EndClimbDown();
    // The character jumps to the foot at once while its sprite is placed at the top dot, so the
    // glide has the whole ladder to cover.
    EXPECT_EQ(ch->position(), (engine::Vec3{dot("DotDown").x, dot("DotDown").y, z}));
    EXPECT_EQ(ChSprite::tran->position(), (engine::Vec3{dot("DotUp").x, dot("DotUp").y, spriteZ}));
    EXPECT_TRUE(animator().get_bool("Climb"));

    int n = 0;
    // The limit of 100 frames keeps a climb that does not end from hanging the test; the check
    // after the loop then fails instead.
    while (Character::isClimb && n < 100) {
        frame();
        ++n;
    }
    EXPECT_FALSE(Character::isClimb) << "the glide down ends the climb";
    EXPECT_GT(n, 10) << "at climbing speed";
    // The glide ends on the tile and not at DotDown, and the sprite is back at its usual offset
    // from the character.
    EXPECT_EQ(ch->position().xy(), tile_at(0, 0)->position().xy());
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
}

}  // namespace
