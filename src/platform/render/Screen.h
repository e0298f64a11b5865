#pragma once
// The screen in design pixels: x right, y up, origin bottom-left. The game is laid out for a
// portrait 1080 x 1920 frame; the desktop window letterboxes that frame into itself, so the
// design size stays the same whatever the window's size.
namespace engine {

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
  public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

    static int width();
    static int height();
    // A size of zero or less in either direction is refused (logged) and keeps the old size.
    static void SetSize(int w, int h);
    // Back to the 1080 x 1920 design frame.
    static void ResetSize() { SetSize(kDesignWidth, kDesignHeight); }
    static float dpi();

    // Screen sleep timeout in seconds, or a SleepTimeout value. Kept for the platform layer;
    // the desktop build never dims.
    static int sleepTimeout;
};

}  // namespace engine
