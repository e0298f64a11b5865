// The slowest frames of a scene, kept to a bound: the spikes late in a long scene are kept over
// the many slightly slow frames before them, shown in frame order, and each scene starts anew.
#ifdef RIVERTOW_HAS_DESKTOP
#include "platform/desktop/SlowFrames.h"

#include <gtest/gtest.h>

namespace {

using engine::desktop::SlowFrame;
using engine::desktop::SlowFrames;

std::vector<std::int64_t> framesOf(const std::vector<SlowFrame>& kept) {
    std::vector<std::int64_t> out;
    for (const SlowFrame& f : kept) out.push_back(f.frame);
    return out;
}

TEST(SlowFramesTest, KeepsTheSlowestInFrameOrderWithinItsBound) {
    struct Case {
        const char* what;
        std::size_t bound;
        std::vector<float> ms;  // frame i + 1 took ms[i]
        std::vector<std::int64_t> kept;
    };
    const Case cases[] = {
        {"fewer than the bound: all", 4, {12, 30, 15}, {1, 2, 3}},
        {"late spikes beat early frames", 3, {12, 13, 12, 14, 40, 12, 12, 55, 12, 35}, {5, 8, 10}},
        {"equally slow: the earlier", 2, {20, 20, 20, 20}, {1, 2}},
        {"the slowest first, then faster ones", 2, {90, 80, 12, 13, 85}, {1, 5}},
        {"no room", 0, {50, 60}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlowFrames slow(c.bound);
        for (std::size_t i = 0; i < c.ms.size(); ++i) {
            SlowFrame f;
            f.frame = static_cast<std::int64_t>(i) + 1;
            f.ms = c.ms[i];
            f.glyphs = static_cast<int>(i);
            slow.Offer(f);
        }
        EXPECT_EQ(slow.offered(), c.ms.size());
        const std::vector<SlowFrame> kept = slow.Take();
        EXPECT_EQ(framesOf(kept), c.kept);
        for (const SlowFrame& f : kept) {
            EXPECT_EQ(f.ms, c.ms[static_cast<std::size_t>(f.frame - 1)]) << "kept whole";
            EXPECT_EQ(f.glyphs, f.frame - 1);
        }
        // The next scene starts empty.
        EXPECT_EQ(slow.offered(), 0u);
        EXPECT_TRUE(slow.Take().empty());
    }
}

}  // namespace
#endif
