// The program in a real window: Xvfb stands in for the display, rivertow runs the demo for a
// few frames and writes its last frame, and the picture must hold the drawn scene (sky, water,
// the tug's red hull), not a blank or black frame. The same check runs on the offscreen
// screenshot of a headless run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopRig.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using desktoptest::findOnPath;
using desktoptest::quote;
using desktoptest::scratch;
using desktoptest::Xvfb;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

// Reads an uncompressed 24- or 32-bit BMP.
bool readBmp(const std::string& path, Picture& p) {
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    auto u32 = [&](std::size_t o) {
        return std::uint32_t(d[o]) | std::uint32_t(d[o + 1]) << 8 | std::uint32_t(d[o + 2]) << 16 |
               std::uint32_t(d[o + 3]) << 24;
    };
    const std::uint32_t offset = u32(10);
    const auto w = static_cast<std::int32_t>(u32(18)), h = static_cast<std::int32_t>(u32(22));
    const int bpp = d[28] | d[29] << 8;
    if (w <= 0 || h == 0 || (bpp != 24 && bpp != 32)) return false;
    const int rows = h < 0 ? -h : h, bytes = bpp / 8;
    const std::size_t stride = (static_cast<std::size_t>(w) * bytes + 3) & ~std::size_t(3);
    if (d.size() < offset + stride * rows) return false;
    p.width = w, p.height = rows;
    p.rgb.resize(static_cast<std::size_t>(w) * rows * 3);
    for (int y = 0; y < rows; ++y) {
        const int src = h > 0 ? rows - 1 - y : y;  // bottom-up unless the height is negative
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* px = &d[offset + stride * src + static_cast<std::size_t>(x) * bytes];
            std::uint8_t* out = &p.rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            out[0] = px[2], out[1] = px[1], out[2] = px[0];
        }
    }
    return true;
}

struct Census {
    double sky = 0, water = 0, red = 0, dark = 0;
    int distinct = 0;
};

Census census(const Picture& p) {
    Census c;
    std::vector<bool> seen(1 << 15);
    const double n = static_cast<double>(p.width) * p.height;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        const int r = p.rgb[i], g = p.rgb[i + 1], b = p.rgb[i + 2];
        if (b > 215 && g > 160 && r > 80 && r < b - 10) c.sky += 1;  // the light blue sky gradient
        if (r < 110 && g > 90 && g < 170 && b > 150) c.water += 1;
        if (r > 160 && g < 90 && b < 90) c.red += 1;
        if (r < 16 && g < 16 && b < 16) c.dark += 1;
        const int key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        if (!seen[key]) seen[key] = true, ++c.distinct;
    }
    c.sky /= n, c.water /= n, c.red /= n, c.dark /= n;
    return c;
}

void expectDemoScene(const std::string& file, int w, int h) {
    Picture p;
    ASSERT_TRUE(readBmp(file, p)) << file;
    EXPECT_EQ(p.width, w);
    EXPECT_EQ(p.height, h);
    const Census c = census(p);
    EXPECT_GT(c.sky, 0.2) << "the sky is missing";
    EXPECT_GT(c.water, 0.1) << "the water is missing";
    EXPECT_GT(c.red, 0.002) << "the tug's hull is missing";
    EXPECT_LT(c.dark, 0.5) << "the frame is mostly black";
    EXPECT_GT(c.distinct, 40) << "the frame is nearly one colour";
}

}  // namespace

TEST(DesktopWindow, ScreenshotOfTheDemoSceneHoldsTheDrawnShapes) {
    const std::string xvfb = findOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start(xvfb)) << "Xvfb did not start";

    const fs::path dir = scratch("window");
    const std::string shot = (dir / "window.bmp").string();
    // The display and driver libraries keep some memory to the end of the process on purpose;
    // a sanitizer build must not count that as our leak (the headless test below keeps the
    // leak check for the drawing code itself).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOpts = std::string(asan ? asan : "") + ":detect_leaks=0";
    const std::string cmd =
        "ASAN_OPTIONS=" + quote(asanOpts) + " DISPLAY=" + server.display() + " " + quote(RIVERTOW_BIN) +
        " --data " + quote(RIVERTOW_DATA_DIR) + " --save-dir " + quote(dir.string()) +
        " --scene Boot --window 540x960 --no-sound --frames 120 --screenshot " + quote(shot) +
        " --log-level info > " + quote((dir / "out.txt").string()) + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rc, 0) << cmd << "\n" << printed;
    // The window path, not the headless one, drew it.
    EXPECT_NE(printed.find("running in a window"), std::string::npos) << printed;
    expectDemoScene(shot, 540, 960);
    fs::remove_all(dir);
}

TEST(DesktopWindow, HeadlessRunDrawsItsScreenshotOffscreen) {
    const fs::path dir = scratch("offscreen");
    const std::string shot = (dir / "offscreen.bmp").string();
    const std::string cmd = quote(RIVERTOW_BIN) + " --headless --data " + quote(RIVERTOW_DATA_DIR) +
                            " --save-dir " + quote(dir.string()) +
                            " --scene Boot --window 360x640 --frames 120 --screenshot " + quote(shot) +
                            " --log-level warning > " + quote((dir / "out.txt").string()) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    expectDemoScene(shot, 360, 640);
    fs::remove_all(dir);
}
