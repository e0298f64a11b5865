// The first delivery played in a real window as a new player plays it: Xvfb stands in for the
// display; the first start opens the map with the tutorial, and scripted clicks and keys follow
// its slides through the construction menu, the mission and the barge choice, "Load all" and GO in the yard,
// the throttle key held from GO through the loading screen and the cooling lever pushed up, the river lock
// worked with its buttons (open the entrance, lower the water, open the exit: each tapped now and then while
// the tug is on its way through), to the result screen. The game clock advances a fixed step per frame, so
// the run is the same game each time. Captures of the yard, the voyage and the result come with the
// renderer's record of each frame, from which the test checks that the tug, the barge with its load, the rope
// and the water were drawn inside the camera's view above the control panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DesktopRig.h"
#include "platform/Fields.h"

namespace {
namespace fs = std::filesystem;
using desktoptest::quote;
using engine::Json;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Report {
    Json j;
    float width = 0, height = 0;
    Box view;  // the world camera's viewport, design pixels
    bool Load(const fs::path& file) {
        std::ifstream f(file);
        if (!f) return false;
        j = Json::parse(f, nullptr, false);
        if (j.is_discarded()) return false;
        width = j["screen"][0].get<float>(), height = j["screen"][1].get<float>();
        const Json& v = j["camera"]["viewport"];
        view = {v[0].get<float>() * width, v[1].get<float>() * height,
                (v[0].get<float>() + v[2].get<float>()) * width,
                (v[1].get<float>() + v[3].get<float>()) * height};
        return true;
    }
    // World items whose source path contains `part`, as their bounds.
    std::vector<Box> World(const std::string& part) const {
        std::vector<Box> out;
        for (const Json& it : j["items"])
            if (it["world"].get<bool>() && it["source"].get<std::string>().find(part) != std::string::npos) {
                const Json& b = it["bounds"];
                out.push_back({b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()});
            }
        return out;
    }
    bool HasText(const std::string& s) const {
        for (const Json& it : j["items"])
            if (it["text"].get<std::string>() == s) return true;
        return false;
    }
};

// The frames of the run (at 1/90 s a frame). Design pixels run upward from the bottom-left.
constexpr int kMapShot = 900, kYardShot = 2690, kVoyageShot = 4550, kResultShot = 25000;

const char* kScript = R"({"events": [
  {"frame": 1000, "click": [940, 420]},
  {"frame": 1100, "click": [904, 1294]},
  {"frame": 1200, "click": [870, 1470]},
  {"frame": 2550, "click": [930, 1620]},
  {"frame": 2700, "click": [880, 420]},
  {"frame": 2710, "keyDown": "W"},
  {"frame": 4150, "drag": {"from": [540, 100], "to": [540, 330], "frames": 20}},
  {"frame": 9450, "click": [800, 940]}, {"frame": 9600, "click": [280, 940]},
  {"frame": 9750, "click": [800, 940]}, {"frame": 9900, "click": [280, 940]},
  {"frame": 10050, "click": [800, 940]}, {"frame": 10200, "click": [280, 940]},
  {"frame": 10350, "click": [800, 940]}, {"frame": 10500, "click": [280, 940]},
  {"frame": 10650, "click": [800, 940]}, {"frame": 10800, "click": [280, 940]},
  {"frame": 10950, "click": [800, 940]}, {"frame": 11100, "click": [280, 940]},
  {"frame": 11250, "click": [800, 940]}, {"frame": 11400, "click": [280, 940]},
  {"frame": 11550, "click": [800, 940]}, {"frame": 11700, "click": [280, 940]},
  {"frame": 11850, "click": [800, 940]}, {"frame": 12000, "click": [280, 940]},
  {"frame": 12150, "click": [800, 940]}, {"frame": 12300, "click": [280, 940]},
  {"frame": 12450, "click": [800, 940]}, {"frame": 12600, "click": [280, 940]},
  {"frame": 12750, "click": [800, 940]}, {"frame": 12900, "click": [280, 940]},
  {"frame": 13050, "click": [800, 940]}, {"frame": 13200, "click": [280, 940]},
  {"frame": 13350, "click": [800, 940]}, {"frame": 13500, "click": [280, 940]},
  {"frame": 13650, "click": [800, 940]}, {"frame": 13800, "click": [280, 940]},
  {"frame": 13950, "click": [800, 940]}, {"frame": 14100, "click": [280, 940]},
  {"frame": 14250, "click": [800, 940]}, {"frame": 14400, "click": [280, 940]}
]})";

TEST(DesktopWindow, ANewPlayersFirstDeliveryPlaysFromTheMapThroughTheTutorialToTheResult) {
    const std::string xvfb = desktoptest::findOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    desktoptest::Xvfb server;
    ASSERT_TRUE(server.Start(xvfb)) << "Xvfb did not start";

    const fs::path dir = desktoptest::scratch("first_delivery");
    { std::ofstream(dir / "play.json") << kScript; }
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOpts = std::string(asan ? asan : "") + ":detect_leaks=0";
    auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string cmd =
        "ASAN_OPTIONS=" + quote(asanOpts) + " DISPLAY=" + server.display() + " " + quote(RIVERTOW_BIN) +
        " --data " + quote(RIVERTOW_DATA_DIR) + " --save-dir " + quote(dir.string()) +
        " --window 360x640 --no-sound --no-time-server --fixed-dt 0.0111111 --frames " +
        std::to_string(kResultShot) + " --script " + quote((dir / "play.json").string()) + " --capture " +
        std::to_string(kMapShot) + ":" + quote(shot("map.bmp")) + " --capture " + std::to_string(kYardShot) +
        ":" + quote(shot("yard.bmp")) + " --capture " + std::to_string(kVoyageShot) + ":" +
        quote(shot("voyage.bmp")) + " --capture " + std::to_string(kResultShot) + ":" +
        quote(shot("result.bmp")) + " --log-level info > " + quote((dir / "out.txt").string()) + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rc, 0) << cmd << "\n" << printed.substr(printed.size() > 4000 ? printed.size() - 4000 : 0);
    EXPECT_NE(printed.find("running in a window"), std::string::npos);

    // The map: the tutorial's first slide points at the construction menu.
    Report map;
    ASSERT_TRUE(map.Load(shot("map.bmp") + ".draws.json"));
    bool slideShown = false;
    for (const Json& it : map.j["items"])
        slideShown =
            slideShown || it["source"].get<std::string>().find("Tutorial/TutorialCanvas/Construction") == 0;
    EXPECT_TRUE(slideShown) << "the tutorial's first slide was not drawn on the map";

    // The yard: the barge is in view with what Load all put on it.
    Report yard;
    ASSERT_TRUE(yard.Load(shot("yard.bmp") + ".draws.json"));
    ASSERT_FALSE(yard.World("deck_barge/Middle/Skin").empty()) << "no barge drawn in the yard";
    EXPECT_LT(yard.World("deck_barge/Middle/Skin")[0].x0, yard.view.x1) << "the barge is off the screen";
    EXPECT_FALSE(yard.World("logs_").empty()) << "no logs drawn in the yard";

    // The voyage: tug, barge, load, rope and water inside the camera's view, above the panel.
    Report voyage;
    ASSERT_TRUE(voyage.Load(shot("voyage.bmp") + ".draws.json"));
    EXPECT_GT(voyage.view.y0, 0.25f * voyage.height) << "the view should end at the top of the control panel";
    auto inView = [&](const Box& b) {
        return b.x1 > voyage.view.x0 && b.x0 < voyage.view.x1 && b.y0 >= voyage.view.y0 - 1 &&
               b.y1 <= voyage.view.y1 + 1;
    };
    struct Thing {
        const char* source;
        const char* what;
    } things[] = {{"pioneer/B2/Skin0", "the tug"},
                  {"deck_barge/Middle/Skin", "the barge"},
                  {"logs_", "the load"},
                  {"TowRope", "the rope"}};
    for (const Thing& t : things) {
        const std::vector<Box> drawn = voyage.World(t.source);
        ASSERT_FALSE(drawn.empty()) << t.what << " was not drawn";
        bool seen = false;
        for (const Box& b : drawn) seen = seen || inView(b);
        EXPECT_TRUE(seen) << t.what << " was drawn outside the view above the panel";
    }
    const std::vector<Box> water = voyage.World("Water/Surface");
    ASSERT_EQ(water.size(), 1u) << "the water was not drawn";
    EXPECT_GT(water[0].y1, voyage.view.y0) << "the waterline is under the panel";
    EXPECT_LT(water[0].y1, voyage.view.y1) << "the waterline is above the view";
    // The waterline sits in the lower part of the view: the sky does not take it over.
    EXPECT_LT(water[0].y1 - voyage.view.y0, 0.6f * (voyage.view.y1 - voyage.view.y0));

    // The result: the delivery arrived.
    Report result;
    ASSERT_TRUE(result.Load(shot("result.bmp") + ".draws.json"));
    bool resultShown = false;
    for (const Json& it : result.j["items"])
        resultShown = resultShown || it["source"].get<std::string>().find("ResultScreen/GenPanel") == 0;
    EXPECT_TRUE(resultShown) << "no result screen by frame " << kResultShot;
    bool lastSlide = false;
    for (const Json& it : result.j["items"])
        lastSlide =
            lastSlide || it["source"].get<std::string>().find("Tutorial/TutorialCanvas/Delivered") == 0;
    EXPECT_TRUE(lastSlide) << "the tutorial's last slide does not point at the way to the menu";

    // Every screen on the way drew its pictures: none fell back to a placeholder square.
    for (const char* name : {"map.bmp", "yard.bmp", "voyage.bmp", "result.bmp"}) {
        Report r;
        ASSERT_TRUE(r.Load(shot(name) + ".draws.json")) << name;
        std::string which;
        for (const Json& it : r.j["items"])
            if (it.value("placeholder", false)) which += " " + it["source"].get<std::string>();
        EXPECT_EQ(r.j.value("placeholders", -1), 0) << name << " drew placeholders:" << which;
    }
    if (!HasFailure())
        fs::remove_all(dir);
    else
        ADD_FAILURE() << "captures kept in " << dir;
}

}  // namespace
