#pragma once
// The whole game as a player meets it, headless: the boot from "GDPR" on a private copy of
// the game's data, a fixed clock and seed, and the inputs a player's finger gives (taps on
// interface objects found by path, the crane's joystick and action button).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "cargo/IManipulator.h"
#include "cargo/Manipulator.h"
#include "core/DataManager.h"
#include "core/SceneTestSupport.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/WindowManager.h"

namespace e2e {

class GameRoad : public rt_test::GameFixture {
  protected:
    static constexpr std::uint64_t kSeed = 4242;

    void SetUp() override {
        rt_test::GameFixture::SetUp();
        engine::WallClock::SetFixed(1'773'502'200LL * 1'000'000, 0);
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
        engine::EngineOptions o;
        o.dataDir = data.dir();
        o.saveDir = data.dir();
        o.seed = kSeed;
        eng = std::make_unique<engine::Engine>(o);
        engine::SceneManager::SetBuildList(rt_test::GameBuildList());
        ASSERT_TRUE(engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single));
    }

    // Presses and releases the pointer over an interface object found by path and runs the
    // frame in which the click lands.
    void ClickPath(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << "no active object " << path;
        engine::UISystem::Current()->Update();
        engine::RectTransform* rt = engine::RectTransform::Find(go);
        ASSERT_NE(rt, nullptr) << path << " has no rectangle";
        const engine::Vector2 c = rt->screenRect().center();
        engine::InputFeed::MouseMove(c);
        engine::InputFeed::MouseButton(0, true);
        engine::InputFeed::MouseButton(0, false);
        Step();
    }
    bool Shown(const std::string& window) {
        rivertow::WindowManager* wm = rivertow::WindowManager::instance.get();
        if (!wm) return false;
        rivertow::WindowItem* w = wm->FindWindow(window);
        return w && w->WindowObject && w->WindowObject->activeSelf();
    }

    // Drives the crane's head towards (x, y) through its joystick input, as a thumb would.
    bool DriveHeadTo(float x, float y, int maxFrames = 900) {
        rivertow::Manipulator* crane = rivertow::Manipulator::instance;
        for (int i = 0; i < maxFrames; ++i) {
            const engine::Vector2 h = crane->currentHead()->Position();
            const float dx = x - h.x, dy = y - h.y;
            if (std::fabs(dx) < 0.08f && std::fabs(dy) < 0.08f) {
                crane->setDirection({0, 0});
                Step(10);
                return true;
            }
            crane->setDirection({std::clamp(dx, -1.0f, 1.0f), std::clamp(dy, -1.0f, 1.0f)});
            Step();
        }
        crane->setDirection({0, 0});
        return false;
    }

    // Warnings and errors logged so far, one a line.
    static std::string Complaints(engine::LogLevel from = engine::LogLevel::Warning) {
        std::string out;
        for (const auto& l : engine::Log::Captured())
            if (l.level >= from) out += l.text + "\n";
        return out;
    }

    rivertow::DataManager* store = nullptr;
};

}  // namespace e2e
