#pragma once
// Shared set-up of the tween tests: a headless engine stepped in frames of exactly 1/8 s (a
// binary fraction, so tween times add up without rounding), a seeded random source and a
// log capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"

namespace engine::test {

class TweenTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.125f;

    TweenTest() {
        Log::SetConsole(false);
        Log::StartCapture();
        Log::ClearCaptured();
        Random::InitState(7);
    }
    ~TweenTest() override { Log::StopCapture(); }

    // Runs n frames of kDt (or of dt).
    void Step(int n = 1, float dt = kDt) {
        for (int i = 0; i < n; ++i) eng.Frame(dt);
    }
    Transform* MakeTransform(const std::string& name = "T", Vector3 pos = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_localPosition(pos);
        return go->transform();
    }
    Tweens& tweens() { return Tweens::Get(); }

    Engine eng{EngineOptions{}};
    std::vector<std::string> log;  // callback traces
};

}  // namespace engine::test
