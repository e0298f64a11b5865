/*
 * Checks a tilt gauge both by hand and in motion. One test feeds values straight to setValue and
 * reads back the cursor height, the zone number, the alert image and the zone events; the other
 * calls Init with a barge's transform and lets engine frames move the cursor. Ranges and child
 * objects are wired before the first value arrives, because the expected positions depend on them.
 */
#include "core/GyroscopeIndicator.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using rivertow::GyroscopeIndicator;

TEST(GyroscopeIndicator, ZonesAndTheAlertBeyondTheSecond) {
    engine::Engine eng;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* g = engine::GameObject::Create("Gauge", canvas->transform())->AddComponent<GyroscopeIndicator>();
    g->Cursor = engine::GameObject::Create("Cursor", g->transform())->AddComponent<engine::RectTransform>();
    g->m_AlertImage = engine::GameObject::Create("Alert", g->transform())->AddComponent<engine::Image>();
    g->MinMaxValue = {-1, 1};
    g->MinMaxPos = {-100, 100};
    std::vector<int> zones;
    g->onChangeZone.AddListener(engine::Delegate<int>([&zones](int z) { zones.push_back(z); }));

    g->setValue(0.6f);  // 60 % of the way to the end
    EXPECT_EQ(g->zone(), 2);
    EXPECT_FALSE(g->m_AlertImage->gameObject()->activeSelf());
    EXPECT_NEAR(g->Cursor->anchoredPosition().y, 60, 1e-3f);
    g->setValue(0.61f);  // same zone: no report
    // The sign does not lower the zone: -0.75 lies further from the centre than 0.6, so it lands
    // in zone 3 and lights the alert.
    g->setValue(-0.75f);
    EXPECT_EQ(g->zone(), 3);
    EXPECT_TRUE(g->m_AlertImage->gameObject()->activeSelf());
    g->setValue(5);  // beyond the range: the cursor stops at its end
    EXPECT_NEAR(g->Cursor->anchoredPosition().y, 100, 1e-3f);
    EXPECT_EQ(zones, (std::vector<int>{2, 3, 4}));
}

TEST(GyroscopeIndicator, FollowsTheTiltSinceInitOnEveryPhysicsStep) {
    engine::Engine eng;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* g = engine::GameObject::Create("Gauge", canvas->transform())->AddComponent<GyroscopeIndicator>();
    g->Cursor = engine::GameObject::Create("Cursor", g->transform())->AddComponent<engine::RectTransform>();
    g->MinMaxValue = {-0.2f, 0.2f};
    engine::GameObject* barge = engine::GameObject::Create("Barge");
    // A starting tilt other than zero shows that Init takes the current pose as the zero point; a
    // gauge reading absolute tilt would already be off centre in the first frame.
    barge->transform()->set_angle(10);
    g->Init(barge->transform());
    eng.Frame(0.02f);
    EXPECT_NEAR(g->Cursor->anchoredPosition().y, 0, 1e-3f);
    // The new angle is about 21.48 degrees, so z goes from sin 5° = 0.087 to sin 10.74° = 0.186.
    // The growth of 0.099 is roughly half of the 0.2 limit, hence a cursor near the middle of its
    // upper half.
    barge->transform()->set_angle(10 + 2 * std::asin(0.1f) * engine::Mathf::Rad2Deg);
    eng.Frame(0.02f);
    // z of the rotation grew by about 0.1 (the small-angle difference of the half-angle sines).
    EXPECT_GT(g->Cursor->anchoredPosition().y, 40);
    EXPECT_LT(g->Cursor->anchoredPosition().y, 55);
}

}  // namespace
