/*
 * Hands out fixed-size slots from per-size pools and takes them back. Behaviour's operator new and
 * delete route through one shared BehaviourMemory, except under AddressSanitizer, where they call
 * the general heap. The size alone selects the pool, both when allocating and when releasing, so
 * the two calls must be given the same size. Freed slots are used again before untouched ones, and
 * blocks stay with their pool until the BehaviourMemory is destroyed.
 */
#include "engine/core/behaviour_memory.h"

#include <algorithm>
#include <functional>
#include <new>

#if defined(MINDROOMS_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define MINDROOMS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MINDROOMS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MINDROOMS_POISON(p, n) ((void)(p), (void)(n))
#define MINDROOMS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "engine/core/behaviour.h"

namespace engine {

namespace {
constexpr std::size_t block_bytes = 64 * 1024;
}  // namespace

BehaviourMemory::~BehaviourMemory() {
    // Unpoisoned before the blocks go back to the heap, which poisons them its own way.
    for (Pool& p : pools_) {
        for (auto& b : p.blocks) MINDROOMS_UNPOISON(b.get(), p.slot * p.per_block);
    }
}

BehaviourMemory::Pool& BehaviourMemory::pool_for(std::size_t size) {
    // Rounds up to whole grains. With a grain of 16, size 100 gives (100 + 15) / 16 = 6 by mistake
    // of none: index 7, so slots of 112 bytes.
    const std::size_t index = (std::max<std::size_t>(size, 1) + grain - 1) / grain;
    // Growing moves the Pool records, so a reference from an earlier call may dangle; the blocks
    // themselves stay where they are.
    if (index >= pools_.size()) pools_.resize(index + 1);
    Pool& p = pools_[index];
    if (p.slot == 0) {
        p.slot = index * grain;
        p.per_block = std::max<std::size_t>(block_bytes / p.slot, 16);
    }
    return p;
}

void* BehaviourMemory::allocate(std::size_t size) {
    if (size > largest) return ::operator new(size);
    Pool& p = pool_for(size);
    std::byte* slot;
    if (!p.free.empty()) {
        std::pop_heap(p.free.begin(), p.free.end(), std::greater<>());
        slot = p.free.back();
        p.free.pop_back();
    } else {
        if (p.blocks.empty() || p.filled == p.per_block) {
            // After a pool was emptied and rewound, later blocks may already exist, so this steps
            // into the next one and a new block is made only past the last.
            if (!p.blocks.empty()) ++p.block;
            if (p.block == p.blocks.size()) {
                p.blocks.emplace_back(new std::byte[p.slot * p.per_block]);
                MINDROOMS_POISON(p.blocks.back().get(), p.slot * p.per_block);
            }
            p.filled = 0;
        }
        slot = p.blocks[p.block].get() + p.filled * p.slot;
        ++p.filled;
    }
    ++p.held;
    // Only the requested bytes are opened; the rounding tail of the slot stays poisoned.
    MINDROOMS_UNPOISON(slot, size);
    return slot;
}

void BehaviourMemory::release(void* memory, std::size_t size) {
    if (!memory) return;
    if (size > largest) {
        ::operator delete(memory);
        return;
    }
    Pool& p = pool_for(size);
    MINDROOMS_POISON(memory, p.slot);
    // The blocks are kept for reuse. The free list must go too, or its slots would be handed out a
    // second time by the refill.
    if (--p.held == 0) {
        // Empty again: filled from the start, in creation order.
        p.free.clear();
        p.block = 0;
        p.filled = 0;
        return;
    }
    p.free.push_back(static_cast<std::byte*>(memory));
    std::push_heap(p.free.begin(), p.free.end(), std::greater<>());
}

std::size_t BehaviourMemory::held(std::size_t size) const {
    // Repeats the rounding of pool_for rather than calling it, since a query must not create a
    // pool.
    const std::size_t index = (std::max<std::size_t>(size, 1) + grain - 1) / grain;
    return size <= largest && index < pools_.size() ? pools_[index].held : 0;
}

BehaviourMemory& behaviour_memory() {
    // Never freed: behaviours of static scenes may go after it would have.
    static BehaviourMemory* memory = new BehaviourMemory;
    return *memory;
}

void* Behaviour::operator new(std::size_t size) {
#if defined(MINDROOMS_ADDRESS_SANITIZER)
    return ::operator new(size);
#else
    return behaviour_memory().allocate(size);
#endif
}

// The destructor is virtual, so size is that of the complete object and leads back to the pool it
// came from.
void Behaviour::operator delete(void* memory, [[maybe_unused]] std::size_t size) {
#if defined(MINDROOMS_ADDRESS_SANITIZER)
    ::operator delete(memory);
#else
    behaviour_memory().release(memory, size);
#endif
}

}  // namespace engine
