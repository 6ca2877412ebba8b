#pragma once
// How the C library's heap hands memory back. A speech clip decoded whole is megabytes, and so
// are a music track's synthesiser and a picture archive being read; with glibc's defaults a
// block that large, once freed, raises the size from which blocks are mapped on their own, so
// the next clip is carved from a heap that keeps its pages after the free, and every thread
// that allocates gets a heap of its own to keep them in. The game's memory then grows with each
// clip it says. LimitHeapGrowth fixes the limit and the number of heaps, so a freed clip goes
// back to the system at once.

namespace vorn {

// Blocks from this size up are mapped on their own and unmapped when freed.
inline constexpr int SeparateBlockBytes = 256 * 1024;
// Heaps the threads share.
inline constexpr int HeapCount = 2;

// Call at the start of main, before other threads run. Does nothing where the C library has no
// such settings.
void LimitHeapGrowth();

}  // namespace vorn
