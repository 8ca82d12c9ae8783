// The demo character's clips as the frame methods expect them: a walk that shows every walking frame
// and steps on its frames, standing on the three standing poses, and a hurt pose that lets the next hit
// count. Frame numbers past a list's end are found by `mindrooms --check`.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <set>

#include "character/SoundStep.h"
#include "character/demo_room_scene.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_controller.h"
#include "engine/content/content.h"

namespace {

class DemoClips : public character_test::DemoRoomScene {
protected:
    void SetUp() override {
        DemoRoomScene::SetUp();
        ASSERT_TRUE(Character::tran);
        chc = Character::tran->child(0)->get_component<ChComponents>();
        ASSERT_NE(chc, nullptr);
        // The controller is taken by the name the animator holds, so the tests read the demo's own
        // clips and not the one CharacterScene adds.
        controller = engine::animation_library().controller(animator().controller);
        ASSERT_NE(controller, nullptr);
    }

    const engine::AnimationClip* playing() const {
        // Looks the current state's name up in the controller; a state it does not know gives
        // null, which the tests assert against before reading events.
        int state = controller->find_state(animator().current_state());
        return state < 0 ? nullptr : controller->states[static_cast<std::size_t>(state)].clip;
    }

    ChComponents* chc = nullptr;
    const engine::AnimationController* controller = nullptr;
};

TEST_F(DemoClips, TheWalkShowsEveryWalkingFrameAndStepsOnItsFrames) {
    ASSERT_TRUE(chc->soundStepObj) << "footsteps need their template";
    // Sets the parameter directly, so no path or tap is needed; the frame after it lets the
    // animator change state.
    Character::anim->set_bool("Move", true);
    frame();
    const engine::AnimationClip* walk = playing();
    ASSERT_NE(walk, nullptr);
    // Sets drop repeats: a clip showing frames 0, 1, 0, 1 counts as two, and that number must
    // match the length of both lists.
    std::set<int> shown;
    std::set<float> frameTimes;
    std::vector<float> stepTimes;
    for (const engine::ClipEvent& e : walk->events) {
        if (e.name == "a_SetNewMoveChSprite") {
            shown.insert(e.value.i);
            frameTimes.insert(e.time);
        } else if (e.name == "a_CreateSoundStep") {
            stepTimes.push_back(e.time);
        }
    }
    EXPECT_EQ(shown.size(), chc->spritsGoUp.size());
    EXPECT_EQ(shown.size(), chc->spritsGoDown.size());
    EXPECT_FALSE(stepTimes.empty());
    // Times are compared exactly. That works because both come straight from the clip's events,
    // with no arithmetic on them.
    for (float t : stepTimes) EXPECT_EQ(frameTimes.count(t), 1u) << "a footstep between frames at " << t;
}

TEST_F(DemoClips, StandingShowsTheStandingPosesOnly) {
    // The clip may ask for poses 0 to 2, so both lists must hold at least three.
    ASSERT_GE(chc->spritsSleepUp.size(), 3u);
    ASSERT_GE(chc->spritsSleepDown.size(), 3u);
    const engine::AnimationClip* stand = playing();
    ASSERT_NE(stand, nullptr);
    ASSERT_FALSE(stand->events.empty());
    EXPECT_EQ(stand->events.front().time, 0.0f);
    EXPECT_EQ(stand->events.front().value.i, 0) << "starts on the pose the room change shows";
    for (const engine::ClipEvent& e : stand->events) {
        EXPECT_EQ(e.name, "a_SetNewSleepChSprite");
        EXPECT_LE(e.value.i, 2) << "at " << e.time;
    }
}

TEST_F(DemoClips, AHitCountsAgainOnceTheHurtPoseHasEnded) {
    int hp = Character::HP;
    Character::Damage(1);
    // No frame runs between the two calls, so the first hit's hurt pose still holds and this one
    // is dropped. The 20 frames further down are one second.
    Character::Damage(1);
    EXPECT_EQ(Character::HP, hp - 1) << "the second hit falls in the hurt pose";
    frames(20);
    EXPECT_FALSE(Character::isDamage);
    Character::Damage(1);
    EXPECT_EQ(Character::HP, hp - 2);
}

}  // namespace
