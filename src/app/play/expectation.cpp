/*
 * Compares a value seen in the game with what a script step wrote, and words the failure.
 * read_expectation splits the step's words into an operator and a raw value without interpreting
 * that value. check_expectation interprets it, because whether 12 means a number or text depends
 * on what was seen. The members of a set are read one at a time in the same way. An empty result
 * means the expectation holds.
 */
#include "app/play/expectation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mindrooms {

namespace {

using Json = nlohmann::json;

// Keep this list in step with check_expectation: an operator added here without a branch there
// would be compared as >=.
const std::vector<std::string>& operators() {
    static const std::vector<std::string> all = {"==", "!=", "<", "<=", ">", ">=", "in", "contains"};
    return all;
}

// JSON values equal, numbers within a small tolerance.
bool same_value(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        // Callers pass the expected value as b, which sets the scale: 0.5 allows a difference of
        // 0.001, 200 allows 0.2.
        return std::abs(x - y) <= 1e-3 * std::max(1.0, std::abs(y));
    }
    // Going element by element gives numbers inside lists the same tolerance. JSON objects fall
    // through to the exact comparison.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!same_value(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

// What the script wrote, read against what was seen: text against text.
Json value_of(const std::string& text, bool quoted, const Json& seen) {
    if (quoted) return Json(text);
    Json v = Json::parse(text, nullptr, false);
    // The word 12 stays text when the value seen is the text "12", and becomes a number when it is
    // the number 12. Words that are not JSON, such as door, are text.
    if (v.is_discarded() || (seen.is_string() && !v.is_string())) return Json(text);
    return v;
}

// The members of "{a, b, [1,2]}": split at the commas outside quotes and brackets.
std::vector<std::string> set_members(const std::string& set) {
    std::vector<std::string> out;
    std::string inner = set.substr(1, set.size() - 2);
    std::string current;
    int depth = 0;
    bool quote = false;
    auto push = [&] {
        const auto b = current.find_first_not_of(" \t");
        const auto e = current.find_last_not_of(" \t");
        // Blank members are dropped, so {a, , b} has two members and {} has none.
        if (b != std::string::npos) out.push_back(current.substr(b, e - b + 1));
        current.clear();
    };
    for (char c : inner) {
        if (c == '"') quote = !quote;
        if (!quote && (c == '[' || c == '{')) ++depth;
        if (!quote && (c == ']' || c == '}')) --depth;
        // In "a, [1,2]" the second comma is met at depth 1 and stays inside its member.
        if (c == ',' && !quote && depth == 0) {
            push();
            continue;
        }
        current += c;
    }
    // No comma follows the last member, so it is still waiting in current.
    push();
    return out;
}

Json member_value(const std::string& member, const Json& seen) {
    // A member in quotes is text even when seen is not, as a quoted word is.
    if (member.size() >= 2 && member.front() == '"' && member.back() == '"') {
        // Parsing takes off the quotes and resolves JSON escapes.
        Json v = Json::parse(member, nullptr, false);
        if (v.is_string()) return v;
    }
    return value_of(member, false, seen);
}

}  // namespace

bool is_operator(const ScriptWord& word) {
    return !word.quoted && std::find(operators().begin(), operators().end(), word.text) != operators().end();
}

bool read_expectation(const ScriptStep& step, std::size_t at, Expectation& out, std::size_t& used,
                      std::string& problem) {
    if (at >= step.arg_count()) {
        problem = "expected a value to compare with";
        return false;
    }
    // Resets op to ==, so a reused Expectation does not keep its former operator when the step
    // gives a bare value.
    out = Expectation{};
    used = 1;
    if (is_operator(step.words[at])) {
        if (at + 1 >= step.arg_count()) {
            problem = "expected a value after " + step.arg(at);
            return false;
        }
        out.op = step.arg(at);
        out.value = step.words[at + 1];
        used = 2;
    } else {
        out.value = step.words[at];
    }
    // The closing brace is not tested here: the script reader refuses a bare word that opens with
    // { and does not end in }.
    const bool is_set = !out.value.quoted && out.value.text.size() >= 2 && out.value.text.front() == '{';
    if (out.op == "in" && !is_set) {
        problem = "expected a set {a, b} after in; saw \"" + out.value.text + "\"";
        return false;
    }
    return true;
}

std::string describe(const Expectation& e) {
    const std::string value = e.value.quoted ? "\"" + e.value.text + "\"" : e.value.text;
    if (e.op == "==") return value;
    if (e.op == "in") return "one of " + value;
    if (e.op == "contains") return "something that contains " + value;
    return e.op + " " + value;
}

std::string check_expectation(const Json& seen, const Expectation& e) {
    const std::string saw = "; saw " + seen.dump();
    if (e.op == "in") {
        for (const std::string& member : set_members(e.value.text)) {
            if (same_value(seen, member_value(member, seen))) return {};
        }
        return "expected " + describe(e) + saw;
    }
    const Json expected = value_of(e.value.text, e.value.quoted, seen);
    // The message shows the value as it was read: the word abc against 5 gives "abc" in quotes,
    // which tells text from a number.
    if (e.op == "==") return same_value(seen, expected) ? "" : "expected " + expected.dump() + saw;
    if (e.op == "!=") return !same_value(seen, expected) ? "" : "expected " + describe(e) + saw;
    if (e.op == "contains") {
        bool holds = false;
        if (seen.is_string()) {
            const std::string part = expected.is_string() ? expected.get<std::string>() : e.value.text;
            holds = seen.get<std::string>().find(part) != std::string::npos;
        } else if (seen.is_array()) {
            // For a list the word is read as JSON, so 3 finds the number 3 but not the text "3"; a
            // quoted "3" does the reverse.
            holds = std::any_of(seen.begin(), seen.end(), [&](const Json& v) { return same_value(v, expected); });
        } else {
            return "expected text or a list to look in" + saw;
        }
        return holds ? "" : "expected " + describe(e) + saw;
    }
    if (!seen.is_number() || !expected.is_number())
        return "expected numbers to compare with " + e.op + saw + " against " + expected.dump();
    // Ordering is exact, without the tolerance of same_value: 3.0005 is both == 3 and > 3.
    const double x = seen.get<double>(), y = expected.get<double>();
    const bool holds = e.op == "<" ? x < y : e.op == "<=" ? x <= y : e.op == ">" ? x > y : x >= y;
    return holds ? "" : "expected " + describe(e) + saw;
}

}  // namespace mindrooms
