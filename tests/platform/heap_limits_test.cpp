// A large block freed goes back to the system, however many large blocks came before it: what
// the speech of a room does with each clip it says.
#include "platform/heap_limits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>

namespace vorn {
namespace {

// Bytes the heaps hold free (kept from the system) after a clip-sized block is used and freed;
// a small block taken meanwhile (as the game always takes some) stays, above it.
std::size_t KeptAfterClip(std::size_t bytes, std::vector<void*>& meanwhile) {
    auto* clip = static_cast<unsigned char*>(std::malloc(bytes));
    std::memset(clip, 1, bytes);
    // Written where the compiler cannot see it unread, so the block is really taken.
    volatile unsigned char* const last = clip + bytes - 1;
    *last = 2;
    meanwhile.push_back(std::malloc(64));
    std::free(clip);
    return mallinfo2().fordblks;
}

TEST(HeapLimitsTest, FreedClipsGoBackToTheSystem) {
    LimitHeapGrowth();
    // On a thread, as the speech device decodes, after a first clip (which with glibc's
    // defaults raises the size from which blocks are mapped on their own).
    std::size_t before = 0, after = 0;
    std::vector<void*> meanwhile;
    std::thread([&] {
        before = mallinfo2().fordblks;
        for (const std::size_t bytes :
             {std::size_t{6} << 20, std::size_t{5} << 20, std::size_t{4} << 20})
            after = KeptAfterClip(bytes, meanwhile);
    }).join();
    for (void* block : meanwhile) std::free(block);
    EXPECT_LT(after, before + (std::size_t{1} << 20));
}

}  // namespace
}  // namespace vorn
#endif
