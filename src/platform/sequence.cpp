#include "platform/sequence.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LOVELINES_BLOCK_KEPT(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LOVELINES_BLOCK_TAKEN(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LOVELINES_BLOCK_KEPT(p, n) ((void)(p), (void)(n))
#define LOVELINES_BLOCK_TAKEN(p, n) ((void)(p), (void)(n))
#endif

namespace engine::sequence_blocks {
namespace {

// Sizes in steps of 64 bytes up to 2 KiB; a larger frame is the system's alone.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kSizes = 32;
// Enough for the sequences a screen runs at once; more given back are freed.
constexpr std::size_t kMostKept = 32;

struct Lists {
    void* head[kSizes] = {};
    std::size_t count[kSizes] = {};
    ~Lists();
};
thread_local Lists lists;
thread_local bool listsGone = false;  // blocks given back during the thread's end are freed

// A kept block holds the next one of its list in its first bytes; the rest is marked unusable,
// so a sanitizer still catches a frame used after its sequence went.
void* nextOf(void* block, std::size_t bytes) {
    LOVELINES_BLOCK_TAKEN(block, bytes);
    return *static_cast<void**>(block);
}

Lists::~Lists() {
    listsGone = true;
    for (std::size_t c = 0; c < kSizes; ++c)
        while (void* block = head[c]) {
            head[c] = nextOf(block, (c + 1) * kGrain);
            ::operator delete(block);
        }
}

std::size_t sizeClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* take(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c >= kSizes || listsGone) return ::operator new(size);
    void* block = lists.head[c];
    if (!block) return ::operator new((c + 1) * kGrain);
    lists.head[c] = nextOf(block, (c + 1) * kGrain);
    --lists.count[c];
    return block;
}

void give(void* block, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (c >= kSizes || listsGone || lists.count[c] >= kMostKept) {
        ::operator delete(block);
        return;
    }
    *static_cast<void**>(block) = lists.head[c];
    lists.head[c] = block;
    ++lists.count[c];
    LOVELINES_BLOCK_KEPT(block, (c + 1) * kGrain);
}

std::size_t kept() {
    std::size_t total = 0;
    for (std::size_t n : lists.count) total += n;
    return total;
}

}  // namespace engine::sequence_blocks
