/*
 * Keeps the slowest frames offered in a bounded heap ordered by slower, and words one frame for
 * the log. Offer compares a new frame with the fastest one kept; Take hands the lot over in frame
 * order and starts afresh.
 */
#include "platform/desktop/SlowFrames.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine::desktop {

namespace {
// The top of the heap is the frame to drop first: the fastest, of equals the latest.
bool slower(const SlowFrame& a, const SlowFrame& b) {
    return a.ms != b.ms ? a.ms > b.ms : a.frame < b.frame;
}
}  // namespace

void SlowFrames::Offer(const SlowFrame& f) {
    ++offered_;
    if (bound_ == 0) return;
    if (kept_.size() < bound_) {
        kept_.push_back(f);
        std::push_heap(kept_.begin(), kept_.end(), slower);
        return;
    }
    // With a bound of 2 and frames of 30 and 40 ms kept, 35 replaces the 30 and 25 is refused; so
    // is a later 30.
    if (!slower(f, kept_.front())) return;
    std::pop_heap(kept_.begin(), kept_.end(), slower);
    kept_.back() = f;
    std::push_heap(kept_.begin(), kept_.end(), slower);
}

std::vector<SlowFrame> SlowFrames::Take() {
    std::vector<SlowFrame> out = std::move(kept_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    kept_.clear();
    offered_ = 0;
    std::sort(out.begin(), out.end(),
              [](const SlowFrame& a, const SlowFrame& b) { return a.frame < b.frame; });
    return out;
}

std::string Describe(const SlowFrame& f, const std::string& scene) {
    return fmt::format(
        "frame {} in scene {} took {:.1f} ms: game {:.1f}, drawing {:.1f} ({} items, {} left out, {} "
        "pictures rasterised in {:.1f} ms, {} taken in from the workers, {} glyphs rendered), presenting "
        "{:.1f}",
        f.frame, scene, f.ms, f.gameMs, f.drawingMs, f.items, f.leftOut, f.rasterised, f.rasterisingMs,
        f.takenIn, f.glyphs, f.presentingMs);
}

}  // namespace engine::desktop
