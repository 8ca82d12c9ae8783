#pragma once

namespace engine {

// One pointer: mouse and touch arrive merged.
enum class PointerPhase { press, move, release };

}  // namespace engine
