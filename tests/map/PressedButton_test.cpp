// The counter buttons: a tap steps once on release, a hold repeats faster and faster and its
// release adds nothing, and a click binding on a button that already steps on its pointer is
// dropped so a tap never steps twice.
#include "map/PressedButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "support/EngineRig.h"

namespace maptest {
namespace {

using namespace rivertow;

class HoldButton : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override {
        StartEngine();
        auto* go = engine::GameObject::Create("Plus");
        button = go->AddComponent<engine::Button>();
        pressed = go->AddComponent<PressedButton>();
        pressed->SetAction([this](int s) {
            steps.push_back(s);
            times.push_back(elapsed);
        });
        pressed->SetUnpressAction([this] { ++releases; });
    }
    void Down() { pressed->OnPointerDown(event); }
    void Up() { pressed->OnPointerUp(event); }
    // Holds for `seconds` in frames of dt, counting the time the steps land at.
    void Hold(float seconds, float dt = 0.001f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) {
            elapsed += dt;
            Step(1, dt);
        }
    }

    engine::Button* button = nullptr;
    PressedButton* pressed = nullptr;
    engine::PointerEventData event;
    std::vector<int> steps;
    std::vector<float> times;
    int releases = 0;
    float elapsed = 0;
};

TEST_F(HoldButton, PressLengthsGiveTheirSteps) {
    struct Case {
        float hold;
        bool increase;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {0.1f, false, {-1}},          // a tap on a minus button: one step, on release
        {0.6f, true, {1}},            // the repeat at 0.5 s, none on release
        {1.0f, true, {1, 1}},         // 0.5 s and 0.875 s
        {1.2f, false, {-1, -1, -1}},  // and 1.156 s
    };
    for (const Case& c : cases) {
        steps.clear();
        releases = 0;
        pressed->m_IsIncrease = c.increase;
        Down();
        Hold(c.hold);
        Up();
        EXPECT_EQ(steps, c.steps) << c.hold;
        EXPECT_EQ(releases, 1) << c.hold;
        // The next tap is one step again.
        steps.clear();
        Down();
        Up();
        EXPECT_EQ(steps, (std::vector<int>{c.increase ? 1 : -1})) << "tap after " << c.hold;
    }
}

TEST_F(HoldButton, AHoldSpeedsUpToTwentyStepsASecond) {
    Down();
    Hold(2.52f);
    Up();
    const float expected[] = {0.5f,   0.875f, 1.156f, 1.367f, 1.525f, 1.644f,
                              1.733f, 1.800f, 1.850f, 1.900f, 1.950f};
    ASSERT_GE(times.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(times[i], expected[i], 0.002f * (i + 1)) << i;
    for (size_t i = std::size(expected); i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.05f, 0.003f);
    // The eleven above and then one every 0.05 s from 2.0 to 2.5.
    EXPECT_EQ(steps.size(), 11u + 11u);
}

TEST_F(HoldButton, AClickBindingOnAPointerSteppedButtonIsDroppedWithAWarning) {
    // Built again with the binding in place before the component wakes.
    auto* go = engine::GameObject::Create("Minus");
    go->SetActive(false);
    auto* b = go->AddComponent<engine::Button>();
    auto* p = go->AddComponent<PressedButton>();
    engine::SceneCall call;
    call.target = engine::Ref<engine::Object>(p);
    call.method = "ButtonClick";
    b->onClick.calls.push_back(call);
    int count = 0;
    p->SetAction([&](int s) { count += s; });
    go->SetActive(true);
    EXPECT_TRUE(b->onClick.calls.empty());
    EXPECT_TRUE(engine::Log::CapturedContains("ButtonClick is bound to the click"));
    // One tap: down, up and the click, as the event system sends them.
    p->OnPointerDown(event);
    p->OnPointerUp(event);
    b->onClick.Invoke();
    EXPECT_EQ(count, 1);
}

TEST_F(HoldButton, AButtonHiddenWhileHeldStopsWithoutAStep) {
    Down();
    Hold(0.3f);
    pressed->gameObject()->SetActive(false);
    Hold(1.0f);
    pressed->gameObject()->SetActive(true);
    Hold(1.0f);
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace maptest
