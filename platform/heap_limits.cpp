#include "platform/heap_limits.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vorn {

void LimitHeapGrowth() {
#if defined(__GLIBC__)
    // Setting the threshold at all also stops glibc from raising it as large blocks are freed.
    mallopt(M_MMAP_THRESHOLD, SeparateBlockBytes);
    mallopt(M_ARENA_MAX, HeapCount);
#endif
}

}  // namespace vorn
