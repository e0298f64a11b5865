#pragma once
// The bottom of the test rigs: a headless engine whose process-wide neighbours (preferences,
// wall clock, random numbers, log) start from a fixed state and are put back afterwards, and
// the frame stepping every test uses. StoreRig builds on it, SceneRig on that, and the domain
// rigs (water, yard, voyage, windows, map, ...) on those. Tests and benchmarks both use them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

namespace rigs {

// 2026-03-14 15:30:00 UTC: the wall clock of every rig that fixes it.
inline constexpr std::int64_t kStartUtcMicros = 1'773'502'200LL * 1'000'000;

struct EngineSetup {
    std::string dataDir = RIVERTOW_DATA_DIR;
    std::string saveDir;  // empty: the engine's default
    float fixedDeltaTime = 0.02f;
    std::uint64_t seed = 12345;           // the engine's seed
    std::optional<std::uint64_t> random;  // seeds the random numbers before and after the start
    bool fixedClock = true;               // the wall clock stands at kStartUtcMicros
    int clockOffsetMinutes = 0;
    bool prefsInMemory = true;  // the preferences closed: an empty in-memory store
    bool clearPrefs = false;    // ... and emptied
    bool quiet = true;          // no console output
    bool capture = true;        // the log captured for the test to read
    bool clearCapture = false;  // earlier captured lines dropped
    bool clearLocalization = false;
    float frame = 1.0f / 60;  // the frame time Step uses by default
};

class EngineRig {
  public:
    EngineRig() = default;
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;
    virtual ~EngineRig() { StopEngine(); }

    // The process-wide state to its start, then the engine.
    void StartEngine(const EngineSetup& s = {}) {
        Prepare(s);
        RestartEngine();
        if (s.random) engine::Random::InitState(*s.random);
    }
    // Only the process-wide state to its start; RestartEngine then brings the engine up (for
    // tests that set up preferences or files before the engine starts).
    void Prepare(const EngineSetup& s) {
        setup_ = s;
        started_ = true;
        frame = s.frame;
        if (s.prefsInMemory) engine::PlayerPrefs::Close();
        if (s.clearPrefs) engine::PlayerPrefs::DeleteAll();
        if (s.fixedClock) engine::WallClock::SetFixed(kStartUtcMicros, s.clockOffsetMinutes);
        if (s.random) engine::Random::InitState(*s.random);
        if (s.clearLocalization) engine::Localization::Clear();
        if (s.quiet) engine::Log::SetConsole(false);
        if (s.capture) engine::Log::StartCapture();
        if (s.clearCapture) engine::Log::ClearCaptured();
    }
    // A new engine with the same set-up (the old one and its objects go first).
    void RestartEngine() {
        eng.reset();
        engine::EngineOptions o;
        o.dataDir = setup_.dataDir;
        o.saveDir = setup_.saveDir;
        o.fixedDeltaTime = setup_.fixedDeltaTime;
        o.seed = setup_.seed;
        eng = std::make_unique<engine::Engine>(o);
    }
    // The engine down and the process-wide state put back. Safe to call twice.
    void StopEngine() {
        if (!started_) return;
        started_ = false;
        eng.reset();
        if (setup_.capture) engine::Log::StopCapture();
        if (setup_.quiet) engine::Log::SetConsole(true);
        if (setup_.fixedClock) engine::WallClock::UseSystem();
        if (setup_.prefsInMemory) engine::PlayerPrefs::Close();
        if (setup_.clearLocalization) engine::Localization::Clear();
    }
    EngineSetup& setup() { return setup_; }

    void Step(int frames = 1) { Step(frames, frame); }
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) eng->Frame(dt);
    }
    // Frames until `seconds` have passed.
    void Seconds(float seconds) { Seconds(seconds, frame); }
    void Seconds(float seconds, float dt) { Step(static_cast<int>(seconds / dt + 0.5f), dt); }
    // Steps until pred holds; the frames it took, or -1 after maxFrames.
    int StepUntil(const std::function<bool()>& pred, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            eng->Frame(frame);
        }
        return pred() ? maxFrames : -1;
    }
    void AdvanceClock(double seconds) {
        engine::WallClock::Advance(static_cast<std::int64_t>(seconds * 1'000'000));
    }

    // Every captured line at `from` or above, one a line.
    static std::string Complaints(engine::LogLevel from = engine::LogLevel::Warning) {
        std::string out;
        for (const auto& l : engine::Log::Captured())
            if (l.level >= from) out += l.text + "\n";
        return out;
    }

    std::unique_ptr<engine::Engine> eng;
    float frame = 1.0f / 60;

  private:
    EngineSetup setup_;
    bool started_ = false;
};

// A gtest fixture on a rig: the rig's start in SetUp, its stop in TearDown.
template <class Rig>
class RigTest : public ::testing::Test, public Rig {
  protected:
    void TearDown() override { this->StopEngine(); }
};

}  // namespace rigs
