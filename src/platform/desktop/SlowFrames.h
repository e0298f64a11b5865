#pragma once
// The slowest frames of a stretch (a scene's), kept to a bound so that a long stretch of frames
// over the budget costs neither time nor memory and its worst ones can still be shown when it
// ends: a window opened late in a scene, a spike under load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::desktop {

// Where the time of a frame went.
struct SlowFrame {
    std::int64_t frame = 0;
    float ms = 0, gameMs = 0, drawingMs = 0, presentingMs = 0;
    int items = 0, leftOut = 0;  // drawn, and left out as changing no pixel
    int rasterised = 0;          // pictures rasterised by the frame itself
    float rasterisingMs = 0;     // the time those took
    int takenIn = 0;             // pictures taken in from the workers
    int glyphs = 0;              // glyphs rendered
};

class SlowFrames {
  public:
    explicit SlowFrames(std::size_t bound) : bound_(bound) {}
    // Keeps the frame when it is among the `bound` slowest offered since the last Take (of
    // frames equally slow, the earlier).
    void Offer(const SlowFrame& f);
    // Frames offered since the last Take.
    std::size_t offered() const { return offered_; }
    // The frames kept, in frame order; the next stretch starts empty.
    std::vector<SlowFrame> Take();

  private:
    std::size_t bound_;
    std::size_t offered_ = 0;
    std::vector<SlowFrame> kept_;  // a heap, the fastest kept on top
};

// "frame F in scene S took …: game …, drawing … (…), presenting …", for the log.
std::string Describe(const SlowFrame& f, const std::string& scene);

}  // namespace engine::desktop
