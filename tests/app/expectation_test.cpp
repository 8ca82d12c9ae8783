// Comparisons in expectations: every operator on numbers, text, lists and sets, and text against text.
#include <gtest/gtest.h>

#include "app/play/expectation.h"

namespace {

using Json = nlohmann::json;

TEST(Expectation, EachOperatorHoldsOrSaysWhatItExpected) {
    struct Case {
        Json seen;
        const char* op;
        const char* value;
        bool quoted;
        const char* failure;  // "" when it holds
    };
    const Case cases[] = {
        {2.0, "==", "2", false, ""},
        {2.0004, "==", "2", false, ""},  // within the tolerance of float fields
        {2.0, "==", "3", false, "expected 3; saw 2.0"},
        {2.0, "!=", "3", false, ""},
        {2.0, "!=", "2", false, "expected != 2; saw 2.0"},
        {2, "<", "3", false, ""},
        {3, "<", "3", false, "expected < 3; saw 3"},
        {3, "<=", "3", false, ""},
        {4, "<=", "3", false, "expected <= 3; saw 4"},
        {4, ">", "3", false, ""},
        {3, ">", "3", false, "expected > 3; saw 3"},
        {3, ">=", "3", false, ""},
        {2, ">=", "3", false, "expected >= 3; saw 2"},
        {"R", "<", "S", false, "expected numbers to compare with <; saw \"R\""},
        {2, "in", "{1, 2}", false, ""},
        {"RDR", "in", "{\"\", RDR}", false, ""},
        {"", "in", "{\"\", RDR}", false, ""},
        {Json::array({2, 2}), "in", "{[1, 1], [2, 2]}", false, ""},
        {5, "in", "{1, 2}", false, "expected one of {1, 2}; saw 5"},
        {"Игральная кость · dice", "contains", "dice", false, ""},
        {"Игральная кость · dice", "contains", "кость", false, ""},
        {"dice", "contains", "dog", false, "expected something that contains dog; saw \"dice\""},
        {Json::array({1, 2}), "contains", "2", false, ""},
        {Json::array({1, 2}), "contains", "3", false, "expected something that contains 3; saw [1,2]"},
        {7, "contains", "7", false, "expected text or a list to look in; saw 7"},
        // Text seen is compared as text: a stored "1" is "1", written with or without quotes.
        {"1", "==", "1", false, ""},
        {"1", "in", "{1, 2}", false, ""},
        // A quoted value is text: 1 is not "1".
        {1, "==", "1", true, "expected \"1\"; saw 1"},
        {true, "==", "true", false, ""},
        {true, "==", "false", false, "expected false; saw true"},
        {Json(), "==", "null", false, ""},
        {Json::array({2, 3}), "==", "[2,3]", false, ""},
        {Json::array({2, 3}), "==", "[2,3,4]", false, "expected [2,3,4]; saw [2,3]"},
    };
    for (const Case& c : cases) {
        mindrooms::Expectation e;
        e.op = c.op;
        e.value = {c.value, c.quoted};
        const std::string failure = mindrooms::check_expectation(c.seen, e);
        const std::string want = c.failure;
        // A failure may go on after what the case names (the other value).
        EXPECT_EQ(want.empty() ? failure : failure.substr(0, want.size()), want)
            << c.seen.dump() << " " << c.op << " " << c.value << ": " << failure;
    }
}

}  // namespace
