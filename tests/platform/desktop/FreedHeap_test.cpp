// The window keeps the heap memory a frame frees: the blocks a frame of the software rasteriser
// asks for and frees are there, already faulted in, when the next frame asks for them again; and
// the pages the heap grows by are faulted in ahead of their first use.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/FreedHeap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// A busy frame's worth of the rasteriser's blocks (64 KiB each, 8 MiB in all), each page written,
// then freed: the page faults this thread took meanwhile.
long frameOfBlocks() {
    constexpr std::size_t kBlock = 64 << 10, kBlocks = 128, kPage = 4096;
    std::vector<char*> blocks(kBlocks);
    const long before = minorFaults();
    for (char*& b : blocks) {
        b = static_cast<char*>(std::malloc(kBlock));
        for (std::size_t i = 0; i < kBlock; i += kPage) b[i] = 1;
    }
    const long faults = minorFaults() - before;
    for (char* b : blocks) std::free(b);
    return faults;
}

TEST(FreedHeap, AFramesFreedBlocksAreNotFaultedInAgainByTheNext) {
    if (kOwnAllocator) GTEST_SKIP() << "a sanitizer's allocator has its own heap";
    if (!engine::desktop::KeepFreedHeap()) GTEST_SKIP() << "no C library settings for the heap";
    // The first frame's blocks may be fresh pages (in a process of its own they are: 2,048 page
    // faults); the next frames' must not be.
    frameOfBlocks();
    for (int frame = 2; frame <= 4; ++frame)
        EXPECT_LT(frameOfBlocks(), 50) << "frame " << frame << " faulted its blocks in again";
}

TEST(FreedHeap, TheHeapsNewPagesAreFaultedInAheadOfTheirFirstUse) {
    if (kOwnAllocator) GTEST_SKIP() << "a sanitizer's allocator has its own heap";
    engine::desktop::HeapAhead ahead;
    if (!ahead.works()) GTEST_SKIP() << "the system cannot fault pages in ahead";
    // Blocks asked for and not written yet, as the rasteriser's are between its asking and its
    // copying into them; in a process of its own they are fresh pages at the heap's end.
    constexpr std::size_t kBlock = 64 << 10, kBlocks = 128, kPage = 4096;
    std::vector<char*> blocks(kBlocks);
    for (char*& b : blocks) b = static_cast<char*>(std::malloc(kBlock));
    ahead.Check();
    ahead.Finish();
    const long before = minorFaults();
    for (char* b : blocks)
        for (std::size_t i = 0; i < kBlock; i += kPage) b[i] = 1;
    EXPECT_LT(minorFaults() - before, 50) << "the blocks' pages were faulted in by their first use";
    for (char* b : blocks) std::free(b);
}

}  // namespace
#endif
