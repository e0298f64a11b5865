#pragma once
// The desktop backend: an SDL2 window showing the letterboxed 1080 x 1920 design frame, the
// mouse standing for one touch, the keyboard (Escape as the back key), SDL2_mixer sound, real
// frame time at the engine's target frame rate, and screenshots of the last frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::desktop {

// A picture of one frame, with its draw report beside it (FILE.draws.json).
struct FrameCapture {
    std::int64_t frame = 0;  // 1 = the first frame
    std::string file;
};

struct WindowedRun {
    std::int64_t frames = 0;  // stop after this many frames (0: until closed)
    double seconds = 0;       // stop after this much real time (0: until closed)
    std::string screenshot;   // write the last frame here (PNG or BMP by extension) and stop
    std::string title = "Rivertow";
    int windowWidth = 0, windowHeight = 0;  // 0: fit the display
    bool sound = true;
    // Above 0: every frame advances the game clock by exactly this and the loop does not wait
    // for the frame rate, so a scripted windowed run plays the same game each time.
    float fixedDt = 0;
    std::vector<FrameCapture> captures;
    // Called once the window's drawer listens and before the first frame: what it lists
    // (Renderer::Foresee) is made on the drawer's workers while the game boots.
    std::function<void()> foreseeAtStart;
};

// True when a display is named ($DISPLAY or $WAYLAND_DISPLAY).
bool DisplayNamed();

// Opens the window and runs the engine's loop in it. Returns -1 when no window could be
// opened (the caller runs headless instead), else the program's exit code.
int RunWindowed(Engine& engine, const WindowedRun& run);

// Draws the engine's last recorded frame offscreen at width x height and writes it (PNG or
// BMP by extension). No display is needed.
bool WriteOffscreenScreenshot(Engine& engine, int width, int height, const std::string& path);

}  // namespace engine::desktop
