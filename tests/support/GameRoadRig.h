#pragma once
// The whole game as a player meets it, headless: the boot from "GDPR" on a private copy of
// the game's data, a fixed clock and seed, and the inputs a player's finger gives (taps on
// interface objects found by path, the crane's joystick and action button).
#include <cstdint>
#include <string>

#include "core/DataManager.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "support/CraneDrive.h"
#include "support/GameBootRig.h"
#include "ui/WindowManager.h"

namespace e2e {

class GameRoad : public rt_test::GameFixture {
  protected:
    static constexpr std::uint64_t kSeed = 4242;

    void SetUp() override {
        rt_test::GameFixture::SetUp();
        engine::WallClock::SetFixed(rigs::kStartUtcMicros, 0);
        engine::Random::InitState(kSeed);
        engine::Log::SetConsole(false);
    }
    void TearDown() override {
        rt_test::GameFixture::TearDown();
        engine::Log::SetConsole(true);
        engine::WallClock::UseSystem();
    }

    // Starts the engine with a fixed seed on the data copy and loads "GDPR", as the program does.
    void BootSeeded() {
        StartEngine(1.0f / 60, kSeed);
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single));
    }

    bool Shown(const std::string& window) {
        rivertow::WindowManager* wm = rivertow::WindowManager::instance.get();
        if (!wm) return false;
        rivertow::WindowItem* w = wm->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }

    bool DriveHeadTo(float x, float y, int maxFrames = 900) {
        return rigs::DriveHeadTo(*this, x, y, {}, maxFrames);
    }
};

}  // namespace e2e
