#include "platform/desktop/FreedHeap.h"

#include <algorithm>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/Log.h"

namespace engine::desktop {

namespace {
#if defined(__linux__)
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif
constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kSlice = 2u << 20;  // faulted in at a time, so a shrinking heap need not wait

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}
#endif
}  // namespace

bool KeepFreedHeap() {
#if defined(__GLIBC__)
    // Setting any of these stops glibc's adaptive thresholds, so all are set.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFrom)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptBytes)) == 1 &&
           mallopt(M_TOP_PAD, static_cast<int>(kTopPad)) == 1;
#else
    return false;
#endif
}

HeapAhead::HeapAhead() {
#if defined(__linux__)
    const std::uintptr_t end = heapEnd() & ~(kPage - 1);
    // A page of the heap faulted in already tells whether the system can do it.
    works_ = end > kPage && madvise(reinterpret_cast<void*>(end - kPage), kPage, MADV_POPULATE_WRITE) == 0;
    if (!works_) {
        Log::Debug("Desktop: the heap's new pages cannot be faulted in ahead here");
        return;
    }
    end_ = target_ = reached_ = end;
    thread_ = std::thread([this] { run(); });
#endif
}

HeapAhead::~HeapAhead() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void HeapAhead::Check() {
#if defined(__linux__)
    if (!works_) return;
    const std::uintptr_t end = heapEnd() & ~(kPage - 1);
    if (end == end_) return;
    end_ = end;
    {
        std::lock_guard<std::mutex> lock(m_);
        target_ = end;
    }
    wake_.notify_one();
#endif
}

void HeapAhead::Finish() {
    if (!works_) return;
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return stop_ || reached_ == target_; });
}

void HeapAhead::run() {
#if defined(__linux__)
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || reached_ != target_; });
        if (stop_) break;
        if (target_ < reached_) {
            reached_ = target_;  // the heap shrank: what is above its end is gone
        } else {
            const std::uintptr_t from = reached_, to = std::min(target_, from + kSlice);
            lock.unlock();
            // Fails only when the heap shrank meanwhile; the next check says where it ends.
            const bool ok = madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
            lock.lock();
            if (reached_ == from) reached_ = ok ? to : std::min(target_, to);
        }
        if (reached_ == target_) done_.notify_all();
    }
    done_.notify_all();
#endif
}

}  // namespace engine::desktop
