#pragma once
// Reading the arguments of steps: numbers, limits of waits, points and objects.
#include <cstddef>
#include <string>

#include "app/play/script.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace mindrooms {

class PlayContext;

// A finite number written in full ("2", "0.5", "-1e-3"); inf, nan and trailing text are not numbers.
bool parse_number(const std::string& text, double& out);
// A number as a person writes it: 0.5, 2, 1e-06.
std::string shown(double value);

// The last few log lines since `cursor`, for a message about a line that did not come.
std::string recent_lines(std::size_t cursor);

// Parse-time checks; "" when the argument is fine.
std::string check_seconds(const std::string& text, bool zero_allowed);
std::string check_number(const std::string& text, const char* what);
std::string check_whole(const std::string& text, double min, double max, const char* what);
// The words from `at` hold an expectation and at most `extra` words after it.
std::string check_expectation_words(const ScriptStep& step, std::size_t at, std::size_t extra);

// Where a tap on the object lands: the centre of its click area, else its position.
engine::Vec2 tap_point(const engine::Object& o);
// A point: two numbers at `at`, else the tap point of the object named there. The object must be
// active: a player cannot touch what is not shown.
bool point_arg(PlayContext& play, const ScriptStep& step, std::size_t at, engine::Vec2& out,
               std::string& problem);
// The tap point of the active object named at `at`.
bool object_point(PlayContext& play, const ScriptStep& step, std::size_t at, engine::Vec2& out,
                  std::string& problem);
// The object named at `at`; null with `problem` set when there is none.
engine::Object* object_arg(PlayContext& play, const ScriptStep& step, std::size_t at, std::string& problem);

}  // namespace mindrooms
