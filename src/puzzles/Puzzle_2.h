#pragma once
// The button-sequence puzzle: numbered buttons build a sequence, the check button compares it with
// the right answers. The first opens a barrier, the second restages the room.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Puzzle_2 : public engine::Behaviour {
public:
    static std::string BuildCombination;
    static std::vector<std::string> WinCombination;
    // Content.
    std::vector<engine::ObjectRef> openningBariers;
    engine::ObjectRef soundWinObj;
    static engine::ObjectRef SoundWinObj;
    static engine::Ref<Puzzle_2> ActivePuzzle_2;
    static std::vector<engine::ObjectRef> OpenningBariers;

    void on_created() override;
    void Win(int IndexWinCombination);

    static void CheckCombination();
    static void Restart();

    static void describe(engine::ClassBuilder<Puzzle_2>& c);
};
