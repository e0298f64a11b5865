#pragma once
// How the window's process keeps the heap memory it frees.
//
// Mesa's software rasteriser (llvmpipe) gathers each frame's commands in 64 KiB heap blocks,
// one or more for every change of texture (it copies its whole texture state, about 34 KiB, into
// the frame each time), and frees them once the frame is drawn. glibc hands the top of the heap
// back to the system once more than 128 KiB of it are free, so a screen of texts (a glyph is a
// texture) had its frame's blocks faulted in afresh on every frame: about 1 MB of page faults a
// frame on the consent screen, more on busier ones.
namespace engine::desktop {

// Makes glibc keep up to kKeptBytes of freed memory at the heap top and serve blocks below
// kMappedFrom from the heap, the values its own adaptive rule settles on after the first free of
// a 32 MiB block, fixed from the start. Applies to the whole process; the window calls it before
// it opens. False where the C library has no such settings or refuses them.
bool KeepFreedHeap();
inline constexpr long kKeptBytes = 64L << 20;
inline constexpr long kMappedFrom = 32L << 20;

}  // namespace engine::desktop
