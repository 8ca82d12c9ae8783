#pragma once
// The handlers and argument checks of the steps, by role; verbs.cpp puts them in the table.
#include <string>

#include "app/play/script.h"
#include "engine/core/math.h"

namespace mindrooms {

class PlayContext;

// input_steps.cpp: the player's hands and the phone's buttons.
std::string run_tap(PlayContext& play, const ScriptStep& step);
std::string run_press(PlayContext& play, const ScriptStep& step);
std::string run_long_press(PlayContext& play, const ScriptStep& step);
std::string run_drag(PlayContext& play, const ScriptStep& step);
std::string run_release(PlayContext& play, const ScriptStep& step);
std::string run_walk_to(PlayContext& play, const ScriptStep& step);
std::string run_background(PlayContext& play, const ScriptStep& step);
std::string run_foreground(PlayContext& play, const ScriptStep& step);
std::string run_back(PlayContext& play, const ScriptStep& step);
std::string check_point(const ScriptStep& step);
std::string check_walk_to(const ScriptStep& step);
// What walk_to waits for after its tap: the character at rest, or a reaction on arrival took control.
bool walk_ended();

// wait_steps.cpp: letting the game run.
std::string run_wait(PlayContext& play, const ScriptStep& step);
std::string run_wait_frames(PlayContext& play, const ScriptStep& step);
std::string run_wait_log(PlayContext& play, const ScriptStep& step);
std::string run_wait_until(PlayContext& play, const ScriptStep& step);
std::string run_wait_until_active(PlayContext& play, const ScriptStep& step);
std::string check_wait(const ScriptStep& step);
std::string check_wait_frames(const ScriptStep& step);
std::string check_limit_at_1(const ScriptStep& step);
std::string check_wait_until(const ScriptStep& step);

// expect_steps.cpp: what the player (or the log) can see.
std::string run_expect_log(PlayContext& play, const ScriptStep& step);
std::string run_expect_no_log(PlayContext& play, const ScriptStep& step);
std::string run_expect_active(PlayContext& play, const ScriptStep& step);
std::string run_expect_inactive(PlayContext& play, const ScriptStep& step);
std::string run_expect_missing(PlayContext& play, const ScriptStep& step);
std::string run_expect_count(PlayContext& play, const ScriptStep& step);
std::string run_expect_position(PlayContext& play, const ScriptStep& step);
std::string check_expect_position(const ScriptStep& step);
std::string check_expect_count(const ScriptStep& step);

// expect_state_steps.cpp: fields, the store, animators and sound sources.
std::string run_expect_field(PlayContext& play, const ScriptStep& step);
std::string run_expect_class_field(PlayContext& play, const ScriptStep& step);
std::string run_expect_store(PlayContext& play, const ScriptStep& step);
std::string run_expect_store_missing(PlayContext& play, const ScriptStep& step);
std::string run_expect_param(PlayContext& play, const ScriptStep& step);
std::string run_expect_playing(PlayContext& play, const ScriptStep& step);
std::string run_expect_music(PlayContext& play, const ScriptStep& step);
std::string run_expect_volume(PlayContext& play, const ScriptStep& step);
std::string run_expect_pitch(PlayContext& play, const ScriptStep& step);
std::string check_expectation_at_1(const ScriptStep& step);
std::string check_expectation_at_2(const ScriptStep& step);
std::string check_expectation_at_3(const ScriptStep& step);
std::string check_sound_level(const ScriptStep& step);

// dialogue_steps.cpp: the words shown in bubbles and on buttons, animation states, picking an option.
std::string run_expect_text(PlayContext& play, const ScriptStep& step);
std::string run_expect_state(PlayContext& play, const ScriptStep& step);
std::string run_choose(PlayContext& play, const ScriptStep& step);
// Where option N of the open choice panel is tapped; false with `problem` set when it is not shown.
bool choice_point(PlayContext& play, const std::string& n, engine::Vec2& out, std::string& problem);
std::string check_choose(const ScriptStep& step);

// setup_steps.cpp: what the game starts with, restarts, paths, pictures and notes.
std::string run_set_store(PlayContext& play, const ScriptStep& step);
std::string run_force_random(PlayContext& play, const ScriptStep& step);
std::string run_seed(PlayContext& play, const ScriptStep& step);
std::string run_language(PlayContext& play, const ScriptStep& step);
std::string run_restart(PlayContext& play, const ScriptStep& step);
std::string run_within(PlayContext& play, const ScriptStep& step);
std::string run_screenshot(PlayContext& play, const ScriptStep& step);
std::string run_trace_pointer(PlayContext& play, const ScriptStep& step);
std::string run_note(PlayContext& play, const ScriptStep& step);
std::string run_include(PlayContext& play, const ScriptStep& step);
std::string check_force_random(const ScriptStep& step);
// At the end of a script: what a finished script leaves that means it did not hold.
std::string finish_script(PlayContext& play);
std::string check_seed(const ScriptStep& step);
std::string check_language(const ScriptStep& step);

}  // namespace mindrooms
