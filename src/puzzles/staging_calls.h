#pragma once
// The puzzles restage rooms through the staging behaviours (replacements, object switches). They are
// reached as an animation event reaches them, by class and operation name, so a puzzle works with
// whichever of them its room carries.
#include <string_view>

namespace engine {
class Object;
}

namespace staging_calls {

// Calls OPERATION(index) on the first behaviour of class BEHAVIOUR on the object; false (with a
// warning naming the object) when there is none that declares it.
bool call(engine::Object& object, std::string_view behaviour, std::string_view operation, int index);

}  // namespace staging_calls
