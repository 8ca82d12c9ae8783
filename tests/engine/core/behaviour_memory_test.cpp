// Where behaviours live: side by side in creation order, freed slots reused lowest first, an emptied
// size starting over from its first block, large sizes on the general heap, and the memory poisoned
// while nobody holds it (under AddressSanitizer).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/behaviour_memory.h"
#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

#if defined(MINDROOMS_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using engine::BehaviourMemory;

std::uintptr_t address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(BehaviourMemory, OneSizeLiesSideBySideInCreationOrder) {
    BehaviourMemory memory;
    constexpr std::size_t size = 40;
    // Rounded up to the grain: 48 where it is 16 bytes, 40 where 8 (WebAssembly, 32-bit ARM).
    constexpr std::size_t grain = BehaviourMemory::grain;
    constexpr std::size_t slot = (size + grain - 1) / grain * grain;
    std::vector<void*> made;
    for (int i = 0; i < 3000; ++i) made.push_back(memory.allocate(size));  // more than one block
    std::size_t side_by_side = 0;
    for (std::size_t i = 1; i < made.size(); ++i) {
        EXPECT_NE(made[i], made[i - 1]);
        if (address(made[i]) == address(made[i - 1]) + slot) ++side_by_side;
        EXPECT_EQ(address(made[i]) % BehaviourMemory::grain, 0u) << "aligned as the heap would";
    }
    // Only a block boundary breaks the run.
    EXPECT_GE(side_by_side, made.size() - 3);
    EXPECT_EQ(memory.held(size), made.size());
    EXPECT_EQ(memory.held(slot - grain + 1), made.size()) << "a grain's sizes share the pool";
    EXPECT_EQ(memory.held(slot + 1), 0u);
    for (void* p : made) memory.release(p, size);
    EXPECT_EQ(memory.held(size), 0u);
}

TEST(BehaviourMemory, ReleasedSlotsAreReusedLowestFirstAndAnEmptySizeStartsOver) {
    BehaviourMemory memory;
    constexpr std::size_t size = 64;
    std::vector<void*> made;
    for (int i = 0; i < 8; ++i) made.push_back(memory.allocate(size));
    void* const keep = made[0];
    // Released in any order, handed out again from the lowest address up.
    for (int i : {6, 2, 4}) memory.release(made[i], size);
    EXPECT_EQ(memory.allocate(size), made[2]);
    EXPECT_EQ(memory.allocate(size), made[4]);
    EXPECT_EQ(memory.allocate(size), made[6]);
    made.push_back(memory.allocate(size));
    EXPECT_EQ(address(made[8]), address(made[7]) + size) << "then the block goes on";
    EXPECT_EQ(memory.held(size), 9u);

    // Everything given back: the next ones are laid out from the first slot again.
    for (void* p : made) memory.release(p, size);
    EXPECT_EQ(memory.held(size), 0u);
    EXPECT_EQ(memory.allocate(size), keep);
    EXPECT_EQ(memory.allocate(size), made[1]);
}

TEST(BehaviourMemory, LargeSizesGoToTheGeneralHeap) {
    BehaviourMemory memory;
    const std::size_t big = BehaviourMemory::largest + 1;
    void* p = memory.allocate(big);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memory.held(big), 0u);
    static_cast<unsigned char*>(p)[big - 1] = 1;  // all of it usable
    memory.release(p, big);
    memory.release(nullptr, 16);  // as delete of nothing
}

#if defined(MINDROOMS_ADDRESS_SANITIZER)
TEST(BehaviourMemory, MemoryNobodyHoldsIsPoisoned) {
    BehaviourMemory memory;
    void* a = memory.allocate(24);
    EXPECT_FALSE(__asan_address_is_poisoned(a));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + 24)) << "the rounding after it";
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + 32)) << "the slot not handed out yet";
    memory.release(a, 24);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
}
#endif

// Behaviours made through the engine: one class's lie side by side, and a cleared scene gives all of
// its behaviours back.
class Pebble : public engine::Behaviour {
public:
    float x = 0;
    void on_frame() override { x += 1; }
};

TEST(BehaviourMemory, ASceneGivesBackEveryBehaviourItMade) {
#if defined(MINDROOMS_ADDRESS_SANITIZER)
    GTEST_SKIP() << "behaviours come from the general heap under AddressSanitizer";
#endif
    engine::register_class<Pebble>("Pebble");
    engine::context().reset();
    const std::size_t before = engine::behaviour_memory().held(sizeof(Pebble));
    {
        engine::Scene scene;
        std::vector<Pebble*> pebbles;
        engine::Object* root = scene.create_object("Root");
        for (int i = 0; i < 100; ++i) pebbles.push_back(scene.create_object("p", root)->add_component<Pebble>());
        EXPECT_EQ(engine::behaviour_memory().held(sizeof(Pebble)), before + 100);
        for (std::size_t i = 1; i < pebbles.size(); ++i)
            EXPECT_LT(address(pebbles[i - 1]), address(pebbles[i])) << "in creation order";
        scene.instantiate(root);
        EXPECT_EQ(engine::behaviour_memory().held(sizeof(Pebble)), before + 200) << "copies too";
        engine::run_frame(scene, {});
        scene.destroy(root);
        engine::run_frame(scene, {});
        EXPECT_EQ(engine::behaviour_memory().held(sizeof(Pebble)), before + 100);
    }
    EXPECT_EQ(engine::behaviour_memory().held(sizeof(Pebble)), before);
}

}  // namespace
