/*
 * Checks scripted input from both ends: scripts built by calls or read from JSON are played
 * through an Engine, and malformed ones must be refused with a reason. The fixture puts a Probe
 * into a new Engine, and the Probe writes down what Input reports on each frame. Playback tests
 * compare those lines or ask Input between frames. Play ties script frame 0 to the next engine
 * frame, so it has to come before the Frame or Run that should see the events. The parsing tests
 * run no frames and look at the steps or the error text.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using namespace engine;

// Notes what the input looks like on every frame, in Update.
class Probe : public Component {
  public:
    std::vector<std::string> lines;
    void Update() override {
        // The frame number leads the line, so a missed or doubled update shows as a mismatch. The
        // words follow in a fixed order: a press frame reads "down held", since both queries are
        // true on it, and a release frame reads "up" alone.
        std::string s = std::to_string(Engine::Get().frameCount()) + ":";
        if (Input::GetMouseButtonDown(0)) s += " down";
        if (Input::GetMouseButton(0)) s += " held";
        if (Input::GetMouseButtonUp(0)) s += " up";
        if (Input::GetKeyDown(KeyCode::Escape)) s += " esc";
        if (Input::touchCount() > 0) s += " touches=" + std::to_string(Input::touchCount());
        Vector3 p = Input::mousePosition();
        // The cast drops the fraction, so positions compare as plain whole numbers in the expected
        // text.
        s += " @" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        lines.push_back(s);
    }
};

class InputScriptTest : public ::testing::Test {
  protected:
    // Each test gets its own Engine, so its frame count starts at 0 and the probe is there from
    // the first frame.
    void SetUp() override {
        Log::SetConsole(false);
        eng = std::make_unique<Engine>();
        probe = GameObject::Create("probe")->AddComponent<Probe>();
    }
    std::unique_ptr<Engine> eng;
    // Not deleted by the fixture; the tests read it only while eng is alive.
    Probe* probe = nullptr;
};

TEST_F(InputScriptTest, EventsArriveOnTheirFramesCountedFromPlay) {
    eng->Frame(1.0f / 60);  // frame 0 runs before the script starts
    InputScript s;
    // The drag's three steps follow its press: pressed on script frame 3, at 10, 20 and 30 on
    // frames 4 to 6, released on 7. The key comes on 8, after the release, so the events do not
    // overlap.
    s.Click(1, {100, 200}).Drag(3, {0, 0}, {30, 0}, 3).Key(8, KeyCode::Escape);
    s.Play();
    // Eleven frames after frame 0 give the twelve lines below. The last two show that nothing
    // repeats once the script has ended and that the pointer stays where it was.
    eng->Run(1.0f / 60, 11, 0);
    // Script frame 0 is engine frame 1.
    const std::vector<std::string> want = {
        "0: @0,0",
        "1: @0,0",
        "2: down held @100,200",  // click: press on script frame 1
        "3: up @100,200",         // release one frame later
        "4: down held @0,0",      // drag: press at the start
        "5: held @10,0",
        "6: held @20,0",
        "7: held @30,0",
        "8: up @30,0",  // release the frame after the last step
        "9: esc @30,0",
        "10: @30,0",
        "11: @30,0",
    };
    EXPECT_EQ(probe->lines, want);
}

TEST_F(InputScriptTest, ParsesEveryKindFromJson) {
    Json j = Json::parse(R"({"events": [
        {"frame": 0, "move": [5, 6]},
        {"frame": 1, "click": [10, 20], "button": 1, "hold": 2},
        {"frame": 2, "drag": {"from": [0, 0], "to": [10, 0], "frames": 2}},
        {"frame": 3, "key": "Space", "hold": 3},
        {"frame": 3, "keyDown": "A"}, {"frame": 4, "keyUp": "A"},
        {"frame": 4, "mouseDown": [1, 1]}, {"frame": 5, "mouseUp": [1, 1]},
        {"frame": 5, "wheel": -2, "at": [50, 60]},
        {"frame": 6, "text": "Привет"},
        {"frame": 7, "tap": [3, 4], "finger": 2},
        {"frame": 8, "swipe": {"from": [0, 0], "to": [0, 40], "frames": 4}},
        {"frame": 9, "touch": {"finger": 5, "phase": "Began", "at": [9, 9]}},
        {"frame": 10, "pinch": {"center": [500, 500], "from": 100, "to": 300, "frames": 2}},
        {"frame": 11, "gyro": [0.1, 0.2, 0.3]},
        {"frame": 12, "acceleration": [0, -1, 0]}
    ]})");
    std::string error;
    auto s = InputScript::Parse(j, &error);
    ASSERT_TRUE(s) << error;
    // The last frame is that of the expanded steps, not of the last event listed: the pinch begins
    // on 10, moves on 11 and 12 and lifts on 13, after the acceleration event on 12.
    EXPECT_EQ(s->lastFrame(), 13);  // the pinch lifts on frame 13
    // The steps come out in frame order.
    int last = -1;
    for (const auto& st : s->steps()) {
        // Events that last several frames overlap later ones: the swipe from frame 8 is still
        // moving when the touch begins on 9. Steps kept in the order of their events would go
        // backwards here. Equal frames are allowed, as several steps can share one.
        EXPECT_GE(st.frame, last);
        last = st.frame;
    }
    // A bare array of events is read too.
    EXPECT_TRUE(InputScript::Parse(Json::parse(R"([{"frame": 0, "key": "W"}])")));
}

TEST_F(InputScriptTest, MalformedScriptsAreRefusedWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is only a part of the expected message. Some values sit at an edge: 10001 is one
    // past the largest "frames", 4294967296 is 2^32 and would turn into 0 if cut to 32 bits, and
    // 1e300 is a valid double that a float cannot hold.
    const Case cases[] = {
        {R"({"events": [{"click": [1, 2]}]})", "needs a \"frame\""},
        {R"({"events": [{"frame": -1, "click": [1, 2]}]})", "\"frame\" must be a whole number"},
        {R"({"events": [{"frame": 1, "click": [1]}]})", "\"click\" must be a point"},
        {R"({"events": [{"frame": 1, "key": "Hyper"}]})", "unknown key \"Hyper\""},
        {R"({"events": [{"frame": 1}]})", "exactly one action"},
        {R"({"events": [{"frame": 1, "click": [1, 2], "key": "A"}]})", "exactly one action"},
        {R"({"events": [{"frame": 1, "touch": {"phase": "Sideways", "at": [1, 1]}}]})", "\"phase\" must be"},
        {R"({"events": [{"frame": 1, "click": [1, 2], "button": 5}]})", "\"button\" must be 0, 1 or 2"},
        {R"({"evts": []})", "needs an \"events\" array"},
        {R"({"events": 3})", "must be an array"},
        // An 88-byte script once asked for a billion steps and took the machine's memory.
        {R"({"events": [{"frame": 0, "drag": {"from": [0, 0], "to": [9, 9], "frames": 1000000000}}]})",
         "\"frames\" must be a whole number from 1 to 10000"},
        {R"({"events": [{"frame": 0, "pinch": {"center": [5, 5], "from": 1, "to": 2, "frames": 10001}}]})",
         "\"frames\" must be a whole number from 1 to 10000"},
        {R"({"events": [{"frame": 4294967296, "click": [1, 2]}]})",
         "\"frame\" must be a whole number from 0"},
        {R"({"events": [{"frame": 1, "click": [1e300, 2]}]})", "\"click\" is out of range"},
        {R"({"events": [{"frame": 1, "wheel": -1e300}]})", "\"wheel\" is out of range"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from the case before cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(Json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST_F(InputScriptTest, ScriptsAreBoundedInStepsInAll) {
    // Many events of the largest size each: the whole script is refused past its step limit.
    std::string many = R"({"events": [)";
    // The division rounds down, so one event more is needed to pass the limit. With the limits the
    // messages quote, 200000 / 10000 + 1 = 21 events, and at 10002 steps each they come to 210042.
    const int events = static_cast<int>(InputScript::kMaxSteps / InputScript::kMaxStepsPerEvent) + 1;
    for (int i = 0; i < events; ++i)
        many += std::string(i ? "," : "") +
                R"({"frame": 0, "swipe": {"from": [0, 0], "to": [1, 1], "frames": 10000}})";
    many += "]}";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(Json::parse(many), &error));
    EXPECT_NE(error.find("expands to more than 200000 input steps"), std::string::npos) << error;
    // One large event within the limits is played.
    const std::string fine =
        R"({"events": [{"frame": 0, "swipe": {"from": [0, 0], "to": [1, 1], "frames": 10000}}]})";
    auto s = InputScript::Parse(Json::parse(fine), &error);
    ASSERT_TRUE(s);
    // 10000 moves, and one step each for the finger going down and lifting.
    EXPECT_EQ(s->steps().size(), 10002u);
}

TEST_F(InputScriptTest, LoadFilePlaysAndBadFilesAreLogged) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("rt_inputscript_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before LoadFile reads it.
        std::ofstream(dir / "ok.json") << R"({"events": [{"frame": 0, "key": "Escape"}]})";
        // This is valid JSON with a key of the wrong type, so it fails in the script's own checks,
        // while broken.json already fails as JSON. The two must be logged differently.
        std::ofstream(dir / "bad.json") << R"({"events": [{"frame": 0, "key": 12}]})";
        std::ofstream(dir / "broken.json") << "{not json";
    }
    Log::StartCapture();
    EXPECT_FALSE(InputScript::LoadFile((dir / "missing.json").string()));
    EXPECT_FALSE(InputScript::LoadFile((dir / "broken.json").string()));
    EXPECT_FALSE(InputScript::LoadFile((dir / "bad.json").string()));
    EXPECT_TRUE(Log::CapturedContains("bad.json: event 0: a key must be a name"));
    // A broken script is named as the script's fault, not the scene loader's.
    EXPECT_TRUE(
        Log::CapturedContains("InputScript: " + (dir / "broken.json").string() + " is not valid JSON"));
    EXPECT_FALSE(Log::CapturedContains("SceneLoader:"));
    Log::StopCapture();

    auto s = InputScript::LoadFile((dir / "ok.json").string());
    ASSERT_TRUE(s);
    s->Play();
    eng->Frame(1.0f / 60);
    // Play came before any frame was run, so script frame 0 is engine frame 0 and the key shows in
    // the first line.
    EXPECT_EQ(probe->lines.back(), "0: esc @0,0");
    fs::remove_all(dir);
}

TEST_F(InputScriptTest, PinchScriptGivesTwoTouches) {
    InputScript s;
    // The fingers go from 100 to 300 apart in two steps, so each step widens the gap by 100 around
    // a centre that stays still.
    s.Pinch(0, {500, 500}, 100, 300, 2);
    s.Play();
    eng->Frame(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 2);
    eng->Frame(1.0f / 60);
    // One step after the touches began the gap has grown from 100 to 200; the delta is that
    // frame's change, not the total.
    EXPECT_NEAR(Input::pinchDelta(), 100.0f, 1e-3);
    EXPECT_EQ(Input::pinchCenter(), Vector2(500, 500));
    // These frames hold the second step and the lift, with one to spare, after which no touch may
    // remain.
    eng->Run(1.0f / 60, 3, 0);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
