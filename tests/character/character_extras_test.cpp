// The small behaviours around the character's picture: the frame copy below it, the blood marks it
// leaves and the seated figure that gets up.
#include <gtest/gtest.h>

#include "character/BlickCharacter.h"
#include "character/Blut.h"
#include "character/CharacterSit.h"
#include "character/character_scene.h"
#include "engine/areas/circle_area.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

// Checks the objects that accompany the character by building a small scene, running frames and
// comparing positions, sprites and children. The frame copy reads the sprite's position and the
// renderer it took at its start. Blood marks come from CreateBlut, which works from an index, the
// last tile and three templates, first called directly and then by an event in a walking clip. The
// seated figure needs no character: a tap on its area sets off an animator trigger. Character,
// ChSprite and Platform hold class-level state, so a test sets the parts it depends on before
// acting.
class CharacterExtras : public CharacterScene {};

TEST_F(CharacterExtras, TheFrameCopyFollowsTheSpriteHalfAUnitBelowWithItsFrameAndFlip) {
    floor({"###"});
    make_character(0, 0);
    // Created inactive so that both components are in place before the copy starts; the frame
    // after activation lets it start and take the character's renderer.
    engine::Object* copy = scene.create_object("Blick", room, false);
    copy->add_component<engine::SpriteRenderer>();
    copy->add_component<BlickCharacter>();
    copy->set_active(true);
    frame();
    engine::SpriteRenderer* own = copy->get_component<engine::SpriteRenderer>();

    Character::Way = "R";
    Character::Move();
    // The sprite is gliding here, so a copy that used the position of the frame before would fail
    // the comparison.
    for (int i = 0; i < 4; ++i) {
        frame();
        engine::Vec3 s = ChSprite::tran->position();
        EXPECT_EQ(copy->position(), (engine::Vec3{s.x, s.y - 0.5f, -20})) << "mid-glide, frame " << i;
        EXPECT_EQ(own->sprite, Character::rend->sprite);
        EXPECT_EQ(own->flip_x, Character::rend->flip_x);
    }
    Character::rend->sprite = sprite("go_down_1");
    Character::rend->flip_x = true;
    frame();
    EXPECT_EQ(own->sprite, sprite("go_down_1"));
    EXPECT_TRUE(own->flip_x);

    // The renderer was taken when the copy started; a later character's is not followed.
    engine::Object* other = scene.create_object("Other", room, false);
    other->add_component<engine::SpriteRenderer>()->sprite = sprite("sleep_up_2");
    other->set_active(true);
    // The copy must go on matching this renderer, which shows go_down_1. The other object shows
    // sleep_up_2, so reading Character::rend afresh would give a different picture.
    engine::SpriteRenderer* first = Character::rend.get();
    Character::rend = engine::Ref<engine::SpriteRenderer>(other->ref());
    frame();
    EXPECT_EQ(own->sprite, first->sprite);
}

class BloodMarks : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        // The clip calls Destroy at 0.1, before its end at 0.2, so a mark is removed by its own
        // animation.
        lib.add_clip("fade", engine::Json::parse(R"({"length": 0.2, "wrap": "once",
                         "events": [{"time": 0.1, "call": "Destroy"}]})"),
                     "fade");
        lib.add_controller("blut", engine::Json::parse(R"({"states": [{"name": "Fade", "clip": "fade"}]})"),
                           "blut");
        lib.link();
        floor({"##"});
        ch = make_character(0, 0);
        ChComponents& c = *ch->child(0)->get_component<ChComponents>();
        for (int i = 1; i <= 3; ++i) {
            engine::Object* t = scene.create_template_object("Blut_" + std::to_string(i));
            t->add_component<Blut>();
            t->add_component<engine::Animator>()->controller = "blut";
            (i == 1 ? c.blut_1 : i == 2 ? c.blut_2 : c.blut_3) = t;
        }
        // make_character has initialised the component already, so Init is repeated now that the
        // three templates are assigned.
        c.Init();
        // No step has been walked that would set the last tile, so it is given by hand; CreateBlut
        // makes its marks children of it.
        Platform::LetztePlatform = tile_at(0, 0);
    }
    ChSprite& sprite_behaviour() const { return *ChSprite::tran->get_component<ChSprite>(); }
    engine::Object* ch = nullptr;
};

TEST_F(BloodMarks, EachCallLeavesOneMarkOnTheLastTileHighestFirst) {
    // Four is one more than there are templates and still gives Blut_3. The run is 4 to Blut_3, 3
    // to Blut_3, 2 to Blut_2 and 1 to Blut_1; at 0 the fifth call makes nothing.
    Character::BlutIndex = 4;
    const char* expected[] = {"Blut_3(Clone)", "Blut_3(Clone)", "Blut_2(Clone)", "Blut_1(Clone)"};
    engine::Object* tile = tile_at(0, 0);
    engine::Vec3 c = ch->position();
    for (int i = 0; i < 4; ++i) {
        sprite_behaviour().CreateBlut();
        ASSERT_EQ(tile->child_count(), static_cast<std::size_t>(i + 1));
        engine::Object* mark = tile->child(static_cast<std::size_t>(i));
        EXPECT_EQ(mark->name(), expected[i]);
        // The mark belongs to the tile but lies at the character's x and y, with its z at -1.
        EXPECT_EQ(mark->position(), (engine::Vec3{c.x, c.y, -1}));
        EXPECT_EQ(Character::BlutIndex, 3 - i);
    }
    sprite_behaviour().CreateBlut();
    EXPECT_EQ(tile->child_count(), 4u) << "none left to leave";

    frames(3);
    EXPECT_EQ(tile->child_count(), 0u) << "each mark's animation removed it";
}

TEST_F(BloodMarks, NoMarkOverAHazardOrWithoutATile) {
    Character::BlutIndex = 2;
    engine::Object* tile = tile_at(0, 0);
    scene.create_object("Falle", tile);
    sprite_behaviour().CreateBlut();
    // The one child is Falle itself, so no mark was added beside it.
    EXPECT_EQ(tile->child_count(), 1u);
    Platform::LetztePlatform.reset();
    sprite_behaviour().CreateBlut();
    EXPECT_EQ(Character::BlutIndex, 2) << "nothing left, nothing counted";
}

// The walking clip plays on the components object; its event reaches the sprite's marks there, and
// each mark lies on the plain tile the step went onto (no centre child needed).
TEST_F(BloodMarks, TheWalkingClipsEventLeavesAMarkOnEachTileSteppedOnUntilNoneIsLeft) {
    auto& lib = engine::animation_library();
    lib.add_clip("walk_marks", engine::Json::parse(R"({"length": 0.4,
                     "events": [{"time": 0.2, "call": "CreateBlut"}]})"),
                 "walk_marks");
    lib.add_controller("marks_character", engine::Json::parse(R"({
          "parameters": [{"name": "Move", "type": "bool"}],
          "states": [{"name": "Stand", "clip": "idle"}, {"name": "Walk", "clip": "walk_marks"}],
          "transitions": [{"from": "Stand", "to": "Walk", "conditions": [["Move", "==", true]]},
                          {"from": "Walk", "to": "Stand", "conditions": [["Move", "==", false]]}]})"),
                       "marks_character");
    // Marks that stay for the whole walk.
    lib.add_clip("fade", engine::Json::parse(R"({"length": 30, "wrap": "once"})"), "fade");
    animator().controller = "marks_character";
    // Linked again because clips and controllers have been added or replaced since SetUp linked
    // the library.
    lib.link();
    // SetUp laid columns 0 and 1; three more make a walk of four steps, and the map is updated
    // before the tap so that it includes them.
    for (int column = 2; column <= 4; ++column) tile(column, 0);
    Map::UpdateMap();
    // The tile set by hand in SetUp is cleared, so the marks depend on the last tile as the walk
    // itself sets it.
    Platform::LetztePlatform.reset();
    frame();
    Character::BlutIndex = 3;
    tap(lattice(4, 0));
    walk_until_still();
    ASSERT_EQ(ch->local_position().xy(), lattice(4, 0));
    // Four steps meet three marks: column 0 is where the walk starts, columns 1 to 3 take one each
    // from the highest down, and column 4 gets none because the index has reached 0.
    const char* expected[] = {"", "Blut_3(Clone)", "Blut_2(Clone)", "Blut_1(Clone)", ""};
    for (int column = 0; column <= 4; ++column) {
        SCOPED_TRACE("tile " + std::to_string(column));
        engine::Object* t = tile_at(column, 0);
        if (*expected[column] == 0) {
            EXPECT_EQ(t->child_count(), 0u);
            continue;
        }
        ASSERT_EQ(t->child_count(), 1u);
        EXPECT_EQ(t->child(0)->name(), expected[column]);
    }
    EXPECT_EQ(Character::BlutIndex, 0);
}

TEST_F(CharacterExtras, ASeatedFigureGetsUpAtTheFirstPressOnly) {
    auto& lib = engine::animation_library();
    lib.add_controller("sitter", engine::Json::parse(R"({"parameters": [{"name": "Awake", "type": "trigger"}],
                           "states": [{"name": "Sit", "clip": "idle"}, {"name": "Up", "clip": "idle"}],
                           "transitions": [{"from": "Sit", "to": "Up", "conditions": [["Awake"]]}]})"),
                       "sitter");
    lib.link();
    engine::Object* figure = scene.create_object("Granny", room, false);
    figure->set_position({3, 3, 0});
    figure->add_component<engine::CircleArea>()->set_radius(0.3f);
    auto* anim = figure->add_component<engine::Animator>();
    anim->controller = "sitter";
    figure->add_component<CharacterSit>();
    figure->set_active(true);
    frame();
    ASSERT_EQ(anim->current_state(), "Sit");

    tap({3, 3});
    frame();
    EXPECT_EQ(anim->current_state(), "Up");
    EXPECT_FALSE(figure->get_component<engine::CircleArea>()->enabled());

    // Sit is played by hand so that a second reaction would show as Up. The first press switched
    // the area off, which is why this tap changes nothing.
    anim->play("Sit");
    tap({3, 3});
    frame();
    EXPECT_EQ(anim->current_state(), "Sit") << "a second press reaches nothing";
}

}  // namespace
