#pragma once
// An expectation on a value: "[OP] VALUE" with OP one of == (the default), !=, <, <=, >, >=, in (VALUE
// is a set {a, b}) and contains (text or list). VALUE is JSON or a bare word (text); a value seen as
// text is compared as text, and a quoted VALUE is always text.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "app/play/script.h"

namespace mindrooms {

struct Expectation {
    std::string op = "==";
    ScriptWord value;
};

bool is_operator(const ScriptWord& word);
// The expectation in the step's words from `at`: VALUE or OP VALUE. Sets `used` to the words taken.
bool read_expectation(const ScriptStep& step, std::size_t at, Expectation& out, std::size_t& used,
                      std::string& problem);
// "" when `seen` meets the expectation, else "expected ...; saw ...".
std::string check_expectation(const nlohmann::json& seen, const Expectation& expected);
// The expectation as a person reads it: "3", "!= 3", "one of {a, b}".
std::string describe(const Expectation& expected);

}  // namespace mindrooms
