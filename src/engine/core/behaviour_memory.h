#pragma once
// Where behaviours live. Each size has its own run of blocks, handed out lowest free address first,
// so behaviours made one after another (a room's, one class's) lie side by side and the every-frame
// loop walks them like an array instead of hopping between their objects.
#include <cstddef>
#include <memory>
#include <vector>

// Under AddressSanitizer behaviours come from the general heap, each its own block with its own guards.
#if defined(__SANITIZE_ADDRESS__)
#define MINDROOMS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MINDROOMS_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

class BehaviourMemory {
public:
    // Sizes are rounded up to this; larger behaviours go to the general heap.
    static constexpr std::size_t grain = alignof(std::max_align_t);
    static constexpr std::size_t largest = 1024;

    BehaviourMemory() = default;
    BehaviourMemory(const BehaviourMemory&) = delete;
    BehaviourMemory& operator=(const BehaviourMemory&) = delete;
    ~BehaviourMemory();

    void* allocate(std::size_t size);
    // `size` is the one given to allocate.
    void release(void* memory, std::size_t size);
    // Behaviours of this size now held (those that share its pool).
    std::size_t held(std::size_t size) const;

private:
    struct Pool {
        std::size_t slot = 0;  // bytes per behaviour
        std::size_t per_block = 0;
        std::vector<std::unique_ptr<std::byte[]>> blocks;
        std::size_t block = 0;  // the block being filled
        std::size_t filled = 0;  // slots of it handed out
        std::vector<std::byte*> free;  // a heap, lowest address on top
        std::size_t held = 0;
    };
    Pool& pool_for(std::size_t size);

    std::vector<Pool> pools_;
};

// The one every Behaviour is allocated from, on the main thread; not used under AddressSanitizer.
BehaviourMemory& behaviour_memory();

}  // namespace engine
