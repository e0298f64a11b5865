#pragma once
// How the window's process keeps the heap memory it frees, and faults in ahead what it grows.
//
// Mesa's software rasteriser (llvmpipe) gathers each frame's commands in 64 KiB heap blocks,
// one or more for every change of texture (it copies its whole texture state, about 34 KiB, into
// the frame each time), and frees them once the frame is drawn. glibc hands the top of the heap
// back to the system once more than 128 KiB of it are free, so a screen of texts (a glyph is a
// texture) had its frame's blocks faulted in afresh on every frame: about 1 MB of page faults a
// frame on the consent screen. And the first frame of a screen of many texts (the menu's: about
// 750 changes of texture) takes tens of MB of the heap no frame had used, each page faulted in
// while the frame is presented.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace engine::desktop {

// Makes glibc keep up to kKeptBytes of freed memory at the heap top, serve blocks below
// kMappedFrom from the heap, and grow the heap kTopPad past what it needs (so that HeapAhead has
// something to fault in before it is asked for). Applies to the whole process; the window calls
// it before its first frame. False where the C library has no such settings or refuses them.
bool KeepFreedHeap();
inline constexpr long kKeptBytes = 128L << 20;
inline constexpr long kMappedFrom = 32L << 20;
inline constexpr long kTopPad = 64L << 20;

// Faults in the heap's new pages on a thread of its own as the heap grows, so that the frame
// that first uses them does not. The pages' contents are not changed (the kernel's
// MADV_POPULATE_WRITE), so it is safe for pages in use as well as free ones.
class HeapAhead {
  public:
    HeapAhead();
    ~HeapAhead();
    HeapAhead(const HeapAhead&) = delete;
    HeapAhead& operator=(const HeapAhead&) = delete;
    // Once a frame: wakes the thread when the heap has grown past what it faulted in. Cheap
    // (the heap's end is read without a system call).
    void Check();
    // Waits until the heap's end as last checked is faulted in (tests).
    void Finish();
    // False where the system cannot fault pages in ahead (then nothing is done).
    bool works() const { return works_; }

  private:
    void run();
    std::uintptr_t end_ = 0;  // the heap's end as last checked (the frame's thread only)
    std::mutex m_;
    std::condition_variable wake_, done_;
    std::uintptr_t target_ = 0, reached_ = 0;  // guarded by m_
    bool stop_ = false;
    bool works_ = false;
    std::thread thread_;
};

}  // namespace engine::desktop
