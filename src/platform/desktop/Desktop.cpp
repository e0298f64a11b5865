#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef RIVERTOW_HAS_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/desktop/FrameDrawer.h"
#include "platform/desktop/FreedHeap.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SlowFrames.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"

namespace engine::desktop {

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string fontPath(const Engine& e) {
    // A font shipped with the game's data wins over the system's.
    const std::string own = e.options().dataDir + "/fonts/DejaVuSans.ttf";
    return std::filesystem::exists(own) ? own : std::string(kFont);
}

// Mesa's software rasteriser (llvmpipe, what a machine without a graphics card draws with) starts
// one drawing thread per core and a frame waits for the slowest of them, so any other thread that
// wakes (the game's own, the picture workers, the X server) delays a whole frame by a scheduler
// slice: on a quiet 15-core machine 13 of 21,880 voyage frames missed 90 fps that way, all in
// presenting. A quarter of the cores is left to those threads unless the user chose a count.
// Other drivers never read the variable.
void leaveCoresToTheGame() {
    if (std::getenv("LP_NUM_THREADS")) return;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2) return;
    const unsigned threads = cores - (cores + 3) / 4;
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    Log::Debug(fmt::format("Desktop: a software rasteriser may draw on {} of {} cores", threads, cores));
}

KeyCode mapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool saveSurface(SDL_Surface* s, const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    int rc = -1;
    if (ext == ".bmp") {
        rc = SDL_SaveBMP(s, path.c_str());
    } else {
#ifdef RIVERTOW_HAS_SDL_IMAGE
        rc = IMG_SavePNG(s, path.c_str());
#else
        Log::Warning("Desktop: PNG writing needs SDL2_image; writing BMP data instead");
        rc = SDL_SaveBMP(s, path.c_str());
#endif
    }
    if (rc != 0)
        Log::Errorf("Desktop: cannot write the screenshot {}: {}", path, SDL_GetError());
    else
        Log::Infof("Desktop: screenshot written to {} ({} x {})", path, s->w, s->h);
    return rc == 0;
}

// Reads the renderer's current output into a surface and writes it.
bool screenshot(SDL_Renderer* r, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (!ok) Log::Errorf("Desktop: cannot read the frame back: {}", SDL_GetError());
    ok = ok && saveSurface(s, path);
    SDL_FreeSurface(s);
    return ok;
}

void initialWindowSize(const WindowedRun& run, int& w, int& h) {
    if (run.windowWidth > 0 && run.windowHeight > 0) {
        w = run.windowWidth, h = run.windowHeight;
        return;
    }
    // Fit the design frame into 90 % of the display's usable height (and width).
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const float k = std::min(0.9f * usable.h / Screen::kDesignHeight, 0.9f * usable.w / Screen::kDesignWidth);
    const float scale = std::clamp(k, 0.2f, 1.0f);
    w = static_cast<int>(Screen::kDesignWidth * scale);
    h = static_cast<int>(Screen::kDesignHeight * scale);
}

void quitLibraries() {
    if (TTF_WasInit()) TTF_Quit();
#ifdef RIVERTOW_HAS_SDL_IMAGE
    IMG_Quit();
#endif
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        quitLibraries();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Gives the interface's text layout the real advances of the font the window draws with, so
// lines break where the drawn text needs them to. Removed again when the window closes.
class FontAdvances {
  public:
    explicit FontAdvances(const std::string& path) {
        if (!TTF_WasInit() && TTF_Init() != 0) return;
        font_ = TTF_OpenFont(path.c_str(), kRef);
        if (!font_) return;
        FontMetrics::SetAdvanceProvider([this](char32_t c, float size) { return advance(c) * size; });
    }
    ~FontAdvances() {
        if (!font_) return;
        FontMetrics::SetAdvanceProvider(nullptr);
        TTF_CloseFont(font_);
    }
    FontAdvances(const FontAdvances&) = delete;
    FontAdvances& operator=(const FontAdvances&) = delete;

  private:
    static constexpr int kRef = 100;  // pixels per em of the measuring font
    float advance(char32_t c) {
        if (auto it = cache_.find(c); it != cache_.end()) return it->second;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        const auto cp = static_cast<Uint32>(TTF_GlyphIsProvided32(font_, c) ? c : 0xFFFD);
        if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = kRef / 2;
        const float em = static_cast<float>(adv) / kRef;
        cache_[c] = em;
        return em;
    }
    TTF_Font* font_ = nullptr;
    std::unordered_map<char32_t, float> cache_;
};

// Maps a window position (logical pixels) to design pixels through the letterbox.
Vector2 toDesign(SDL_Window* win, SDL_Renderer* r, const Letterbox& box, int x, int y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1, sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
    return box.ToDesign(x * sx, y * sy);
}
}  // namespace

// Logs how long frames took to make (mean, median, 95th percentile, worst) and how many missed
// the 90 fps budget of 11.1 ms.
static void reportFrameTimes(std::vector<float> ms, const std::string& what, LogLevel level) {
    if (ms.empty()) return;
    double sum = 0;
    int over = 0;
    for (float m : ms) {
        sum += m;
        over += m > 1000.0f / 90.0f ? 1 : 0;
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    Log::Write(level, fmt::format("Desktop: frame times {}: mean {:.2f} ms, median {:.2f} ms, 95% {:.2f} ms, "
                                  "99% {:.2f} ms, worst {:.2f} ms; {} of {} over 11.1 ms",
                                  what, sum / static_cast<double>(ms.size()), at(0.5), at(0.95), at(0.99),
                                  ms.back(), over, ms.size()));
}

// The median of a stretch of frames' times.
static float medianOf(std::vector<float> ms) {
    if (ms.empty()) return 0;
    const auto mid = ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2);
    std::nth_element(ms.begin(), mid, ms.end());
    return *mid;
}

bool DisplayNamed() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The first frame after which the heap's new pages are faulted in ahead.
constexpr std::int64_t kHeapAheadFrom = 3;

int RunWindowed(Engine& engine, const WindowedRun& run) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    leaveCoresToTheGame();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Infof("Desktop: no video ({}); running headless", SDL_GetError());
        return -1;
    }
    Window win;
    int w = 0, h = 0;
    initialWindowSize(run, w, h);
    win.window = SDL_CreateWindow(run.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        Log::Infof("Desktop: cannot open a window ({}); running headless", SDL_GetError());
        return -1;
    }
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        Log::Errorf("Desktop: cannot create a renderer: {}", SDL_GetError());
        return -1;
    }
    // Only now that the window draws: a run that falls back to headless keeps the C library's
    // defaults.
    const bool heapKept = KeepFreedHeap();
    if (!heapKept) Log::Debug("Desktop: the heap's thresholds are left to the C library");
    std::optional<HeapAhead> heapAhead;
    if (heapKept) heapAhead.emplace();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win.renderer, &info);
    Log::Infof("Desktop: window {} x {}, renderer {}", w, h, info.name ? info.name : "?");
    SDL_SetWindowMinimumSize(win.window, 180, 320);

#ifdef RIVERTOW_HAS_SDL_IMAGE
    IMG_Init(IMG_INIT_PNG);
#endif
    Renderer* renderer = engine.GetModule<Renderer>();
    FrameDrawer drawer(win.renderer, renderer->sprites().directory(), fontPath(engine));
    FontAdvances advances(fontPath(engine));
    // The game lists the pictures it will soon draw, and the drawer makes them ahead.
    renderer->set_foresight(true);
    struct ForesightOff {
        Renderer* r;
        ~ForesightOff() { r->set_foresight(false); }
    } foresightOff{renderer};
    if (run.foreseeAtStart) {
        drawer.Fit(Screen::width(), Screen::height());
        run.foreseeAtStart();
        drawer.MakeAhead(renderer->TakeForeseen());
        drawer.ForeseeGlyphs(renderer->TakeForeseenTexts());
    }

    if (run.sound) {
        auto audio = std::make_unique<SdlAudio>();
        if (audio->Open()) engine.GetModule<AudioSystem>()->SetBackend(std::move(audio));
    }
    SDL_StartTextInput();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 start = last;
    std::int64_t frames = 0;
    bool bounded = run.frames > 0 || run.seconds > 0;
    std::vector<float> workMs;
    workMs.reserve(run.frames > 0 ? static_cast<std::size_t>(std::min<std::int64_t>(run.frames, 1 << 20))
                                  : 4096);
    // The same frames' game logic, drawing and presenting apart, so that a change in one is
    // seen without the others' noise.
    std::vector<float> gameMs, drawMs, presentMs;
    // Each scene's stretch of frames is reported when the game leaves it, so a scene's frames
    // are judged on their own. The frame a scene comes in on (its loading and start-up) opens
    // its stretch; the first frame of the run (the window and the first pictures) is left out.
    std::string sceneName;
    std::int64_t sceneFirst = 2;
    std::size_t sceneFrom = 1;
    int sceneRasterised = 0;
    double sceneRasterMs = 0;
    // What each of a scene's slowest frames spent its time on, so that their causes can be
    // found: kept to a bound and logged when the scene ends, so that a slow machine spends
    // its frames neither on the log nor on keeping it.
    constexpr std::size_t kSlowFramesLogged = 24;
    SlowFrames slowFrames(kSlowFramesLogged);
    // `rasterised` and `rasterMs`: the drawer's counts when the scene's last frame was drawn.
    auto reportScene = [&](std::size_t end, std::int64_t lastFrame, int rasterised, double rasterMs) {
        if (end > sceneFrom)
            reportFrameTimes({workMs.begin() + static_cast<std::ptrdiff_t>(sceneFrom),
                              workMs.begin() + static_cast<std::ptrdiff_t>(end)},
                             fmt::format("in scene {} (frames {}-{})", sceneName, sceneFirst, lastFrame),
                             LogLevel::Info);
        if (end > sceneFrom) {
            auto part = [&](const std::vector<float>& ms) {
                return medianOf({ms.begin() + static_cast<std::ptrdiff_t>(sceneFrom),
                                 ms.begin() + static_cast<std::ptrdiff_t>(end)});
            };
            Log::Infof(
                "Desktop: frame parts in scene {}: median game {:.2f} ms, drawing {:.2f} ms, presenting "
                "{:.2f} ms",
                sceneName, part(gameMs), part(drawMs), part(presentMs));
        }
        const std::size_t slow = slowFrames.offered();
        const std::vector<SlowFrame> slowest = slowFrames.Take();
        if (!slowest.empty())
            Log::Infof("Desktop: the {} slowest of the {} frames over 11.1 ms in scene {}:", slowest.size(),
                       slow, sceneName);
        for (const SlowFrame& f : slowest) Log::Info("Desktop: " + Describe(f, sceneName));
        // Rasterising pictures is the cost of a scene's first frames and of its zooms.
        if (rasterised > sceneRasterised)
            Log::Infof("Desktop: pictures rasterised in scene {}: {} in {:.1f} ms", sceneName,
                       rasterised - sceneRasterised, rasterMs - sceneRasterMs);
        sceneRasterised = rasterised;
        sceneRasterMs = rasterMs;
    };
    int exitCode = 0;
    while (!engine.quitRequested()) {
        // Events for the next frame's input phase.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    engine.Quit();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        InputFeed::ReleaseAll();
                        engine.SendApplicationFocus(false);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        engine.SendApplicationFocus(true);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    InputFeed::MouseMove(
                        toDesign(win.window, win.renderer, drawer.letterbox(), e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    const int b = mouseButton(e.button.button);
                    if (b < 0) break;
                    InputFeed::MouseMove(
                        toDesign(win.window, win.renderer, drawer.letterbox(), e.button.x, e.button.y));
                    InputFeed::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    float y = e.wheel.preciseY;
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
                    if (y != 0) InputFeed::Wheel(y);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    if (KeyCode k = mapKey(e.key.keysym.sym); k != KeyCode::None)
                        InputFeed::Key(k, e.type == SDL_KEYDOWN);
                    break;
                case SDL_TEXTINPUT:
                    InputFeed::Text(e.text.text);
                    break;
                default:
                    break;
            }
        }
        if (engine.quitRequested()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        if (run.fixedDt > 0)
            engine.Frame(run.fixedDt);
        else
            engine.Frame(frames == 0 ? 0.0f : dt);
        ++frames;
        const Uint64 drawBegan = SDL_GetPerformanceCounter();
        const int rasterisedBefore = drawer.svgRasterised(), glyphsBefore = drawer.glyphsRendered();
        const int aheadBefore = drawer.svgRasterisedAhead();
        const double rasterMsBefore = drawer.svgRasterisingMs();

        drawer.Draw(renderer->frame());
        drawer.MakeAhead(renderer->TakeForeseen());
        drawer.ForeseeGlyphs(renderer->TakeForeseenTexts());
        drawer.MakeGlyphsAhead(1.0);
        // Not over the first frames: faulting in the heap's start-up growth while the first
        // screen is presented (its shaders compiling) slowed that frame by about a third.
        if (heapAhead && frames > kHeapAheadFrom) heapAhead->Check();
        const Uint64 drawEnded = SDL_GetPerformanceCounter();
        for (const FrameCapture& c : run.captures)
            if (c.frame == frames) {
                if (!screenshot(win.renderer, c.file) ||
                    !WriteDrawReport(renderer->frame(), frames, c.file + ".draws.json")) {
                    Log::Errorf("Desktop: cannot write the capture of frame {} to {}", frames, c.file);
                    exitCode = 1;
                }
            }
        const double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
        const bool lastFrame = bounded && ((run.frames > 0 && frames >= run.frames) ||
                                           (run.seconds > 0 && elapsed >= run.seconds));
        if (lastFrame && !run.screenshot.empty() && !screenshot(win.renderer, run.screenshot)) exitCode = 1;
        SDL_RenderPresent(win.renderer);
        // The frame's work: game logic, drawing and presenting (not the wait for the pace).
        const Uint64 presented = SDL_GetPerformanceCounter();
        auto msOf = [freq](Uint64 ticks) {
            return static_cast<double>(ticks) * 1000.0 / static_cast<double>(freq);
        };
        workMs.push_back(static_cast<float>(msOf(presented - now)));
        gameMs.push_back(static_cast<float>(msOf(drawBegan - now)));
        drawMs.push_back(static_cast<float>(msOf(drawEnded - drawBegan)));
        presentMs.push_back(static_cast<float>(msOf(presented - drawEnded)));
        const std::string scene = SceneManager::GetActiveScene().name;
        if (frames == 1) {
            sceneName = scene;
        } else if (scene != sceneName) {
            // This frame, the new scene's first, is the next stretch's.
            reportScene(workMs.size() - 1, frames - 1, rasterisedBefore, rasterMsBefore);
            sceneName = scene;
            sceneFirst = frames;
            sceneFrom = workMs.size() - 1;
        }
        if (frames > 1 && workMs.back() > 1000.0f / 90.0f)
            slowFrames.Offer(
                {frames, workMs.back(), gameMs.back(), drawMs.back(), presentMs.back(), drawer.itemsDrawn(),
                 drawer.itemsHidden(), drawer.svgRasterised() - rasterisedBefore,
                 static_cast<float>(drawer.svgRasterisingMs() - rasterMsBefore),
                 drawer.svgRasterisedAhead() - aheadBefore, drawer.glyphsRendered() - glyphsBefore});
        // Every 900 frames (10 s at 90 fps) the last stretch, for the log file.
        if (frames % 900 == 0 && workMs.size() >= 900)
            reportFrameTimes({workMs.end() - 900, workMs.end()},
                             fmt::format("of frames {}-{}", frames - 899, frames), LogLevel::Debug);
        if (lastFrame) break;
        if (run.fixedDt > 0) continue;

        // Hold the target frame rate (no vsync): sleep most of the rest, then yield.
        const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 90;
        const Uint64 period = freq / static_cast<Uint64>(fps);
        for (;;) {
            const Uint64 t = SDL_GetPerformanceCounter();
            if (t - now >= period) break;
            const double leftMs =
                static_cast<double>(period - (t - now)) * 1000.0 / static_cast<double>(freq);
            SDL_Delay(leftMs > 2.0 ? static_cast<Uint32>(leftMs - 1.0) : 0);
        }
    }
    SDL_StopTextInput();
    reportScene(workMs.size(), frames, drawer.svgRasterised(), drawer.svgRasterisingMs());
    // The first frame opens the window and loads the first pictures.
    if (workMs.size() > 1) reportFrameTimes({workMs.begin() + 1, workMs.end()}, "of the run", LogLevel::Info);
    // The sound backend goes before the window: sources stop their voices.
    engine.GetModule<AudioSystem>()->SetBackend(nullptr);
    Log::Infof("Desktop: closed after {} frames", frames);
    return exitCode;
}

bool WriteOffscreenScreenshot(Engine& engine, int width, int height, const std::string& path) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    bool ok = false;
    if (r) {
#ifdef RIVERTOW_HAS_SDL_IMAGE
        IMG_Init(IMG_INIT_PNG);
#endif
        Renderer* renderer = engine.GetModule<Renderer>();
        {
            FrameDrawer drawer(r, renderer->sprites().directory(), fontPath(engine));
            drawer.Draw(renderer->frame());
            SDL_RenderFlush(r);
        }
        ok = saveSurface(target, path);
        SDL_DestroyRenderer(r);
        quitLibraries();
    } else {
        Log::Errorf("Desktop: cannot make an offscreen renderer: {}", SDL_GetError());
    }
    SDL_FreeSurface(target);
    return ok;
}

}  // namespace engine::desktop
