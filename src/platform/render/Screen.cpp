#include "platform/render/Screen.h"

#include "platform/Log.h"

namespace engine {
namespace {
int g_width = Screen::kDesignWidth;
int g_height = Screen::kDesignHeight;
}  // namespace

int Screen::sleepTimeout = SleepTimeout::SystemSetting;

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::Errorf("Screen: refused size {} x {}", w, h);
        return;
    }
    g_width = w;
    g_height = h;
}

// A phone-like density for the design frame (a 6-inch 1080 x 1920 screen).
float Screen::dpi() {
    return 367.0f;
}

}  // namespace engine
