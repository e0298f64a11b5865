#pragma once
// An engine on the render fixture data (tests/fixtures/render), the design screen size and a
// log capture; each test leaves the screen and sorting layers as it found them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace rendertest {
using namespace engine;

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::ResetSize();
        Log::SetConsole(false);
        Log::StartCapture();
        Log::ClearCaptured();
        EngineOptions o;
        o.dataDir = RIVERTOW_FIXTURES_DIR "/render";
        o.seed = 7;
        eng = std::make_unique<Engine>(o);
        Random::InitState(7);
    }
    void TearDown() override {
        eng.reset();
        Screen::ResetSize();
        SortingLayers::Set({"Default"});
        Log::StopCapture();
    }
    const DrawList& frame() { return Renderer::Get()->frame(); }
    // Items of the last frame submitted by the object at `path`.
    std::vector<const DrawItem*> itemsOf(const std::string& path) {
        std::vector<const DrawItem*> out;
        for (const auto& it : frame().items())
            if (it.source == path) out.push_back(&it);
        return out;
    }
    int logCount(const std::string& needle) {
        int n = 0;
        for (const auto& l : Log::Captured())
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    std::unique_ptr<Engine> eng;
};

}  // namespace rendertest
