#include "voyage/DistToFinish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "platform/Device.h"
#include "platform/ui/NumberFormat.h"
#include "services/AppLovinBase.h"
#include "support/HudRig.h"

using namespace engine;
using rivertow::DistToFinish;

namespace {

class DistToFinishTest : public hudtest::HudFixture {};

TEST(DistToFinishMath, DistanceTable) {
    struct Case {
        float ship, finish, km;
    } cases[] = {{0, 1970, 2.0f}, {1970, 1970, 0.03f}, {2000, 1970, 0}, {2500, 1970, 0}, {-1030, 0, 1.06f}};
    for (const auto& c : cases)
        EXPECT_NEAR(DistToFinish::DistanceFor(c.ship, c.finish), c.km, 1e-5) << c.ship;
}

// Every distance inside the window of a shown value reads as the same hundredths; values on
// or near a rounding edge (half a hundredth, the float just beside it) included.
TEST(DistToFinishMath, KeepWindowReadsTheSameHundredths) {
    std::vector<float> values = {0.0f,    0.005f, 0.0049999f, 0.015f,   2.675f,    2.0f,     1.995f,
                                 1.9949f, 0.03f,  9.995f,     123.455f, 1234.565f, 99999.99f};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(0.0f, 50.0f);
    for (int i = 0; i < 2000; ++i) values.push_back(any(rng));
    for (int i = 0; i < 200; ++i) values.push_back((static_cast<float>(i) + 0.5f) / 100);  // edges
    for (float v : values) {
        SCOPED_TRACE(v);
        float from = 0, to = 0;
        DistToFinish::KeepWindow(v, from, to);
        const std::string shown = FormatNumber(v, "N2");
        if (from > to) continue;  // nothing kept: formatted every time
        EXPECT_LE(from, v);
        EXPECT_GE(to, v);
        for (float x : {from, to, (from + to) / 2, std::nextafter(v, 0.0f), std::nextafter(v, 1e9f)})
            if (x >= from && x <= to) {
                EXPECT_EQ(FormatNumber(x, "N2"), shown) << x;
            }
    }
    float from = 0, to = 0;
    DistToFinish::KeepWindow(1.0f, from, to);
    EXPECT_GT(to - from, 0.009f);  // the window spans about a hundredth
    DistToFinish::KeepWindow(-1.0f, from, to);
    EXPECT_GT(from, to);
}

// The text follows the ship metre by metre across hundredths, and a text someone else wrote is
// put right on the next step.
TEST_F(DistToFinishTest, TextFollowsEveryHundredth) {
    GameObject* go = Rect("Distance", nullptr, {300, 60});
    Text* t = go->AddComponent<Text>();
    auto* d = go->AddComponent<DistToFinish>();
    d->distance_t = t;
    d->isColorPulseToEnd = false;
    auto* ship = GameObject::Create("Ship");
    auto* finish = GameObject::Create("Finish");
    finish->transform()->set_position({1970, 0, 0});
    d->Init(ship->transform(), finish->transform(), nullptr);
    for (int x = 0; x <= 40; ++x) {
        ship->transform()->set_position({static_cast<float>(x), 0, 0});
        Step(2);
        EXPECT_EQ(t->text(), FormatNumber(DistToFinish::DistanceFor(static_cast<float>(x), 1970), "N2")) << x;
    }
    t->set_text("--");
    Step(2);
    EXPECT_EQ(t->text(), "1.96");
}

TEST_F(DistToFinishTest, TextAndOneTimePulseNearTheFinish) {
    GameObject* go = Rect("Distance", nullptr, {300, 60});
    Text* t = go->AddComponent<Text>();
    auto* d = go->AddComponent<DistToFinish>();
    d->distance_t = t;
    d->AnimColor = Color::red();
    auto* ship = GameObject::Create("Ship");
    auto* finish = GameObject::Create("Finish");
    finish->transform()->set_position({1970, 0, 0});
    d->Init(ship->transform(), finish->transform(), nullptr);
    Step(2);
    EXPECT_EQ(t->text(), "2.00");
    EXPECT_FALSE(d->isPulsing());

    ship->transform()->set_position({1860, 0, 0});  // 0.14 left
    Step(2);
    EXPECT_EQ(t->text(), "0.14");
    EXPECT_TRUE(d->isPulsing());
    EXPECT_FALSE(d->isColorPulseToEnd);

    ship->transform()->set_position({2100, 0, 0});
    Step(2);
    EXPECT_EQ(t->text(), "0.00");
    ship->transform()->set_position({0, 0, 0});
    Step(2);
    EXPECT_FALSE(d->isColorPulseToEnd);  // never restarts
}

TEST_F(DistToFinishTest, NothingIsShownBeforeInit) {
    GameObject* go = Rect("Distance", nullptr, {300, 60});
    Text* t = go->AddComponent<Text>();
    t->set_text("--");
    auto* d = go->AddComponent<DistToFinish>();
    d->distance_t = t;
    Step(3);
    EXPECT_EQ(t->text(), "--");
}

// Kilometres in every region: the distance is kilometres and the prices beside it are per
// kilometre, so a miles label on the same number would misstate it where miles are used.
TEST_F(DistToFinishTest, KilometresInEveryRegion) {
    auto* store = GameObject::Create("DataManager")->AddComponent<rivertow::DataManager>();
    store->Prefixes = {{2, rivertow::DM_Prefix::PrefixType::km, "km"},
                       {4, rivertow::DM_Prefix::PrefixType::mi, "mi"}};
    GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
    auto* finish = GameObject::Create("Finish");
    finish->transform()->set_position({1970, 0, 0});
    const struct {
        const char* region;
        const char* text;
    } cases[] = {{"US", "2.00km"}, {"GB", "2.00km"}, {"DE", "2.00km"}, {"RU", "2.00km"}, {"", "2.00km"}};
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        Device::SetSystemRegion(c.region);
        setenv("LC_ALL", "C", 1);  // an empty override falls back to a locale without a region
        GameObject* go = Rect("Distance", nullptr, {300, 60});
        Text* t = go->AddComponent<Text>();
        auto* d = go->AddComponent<DistToFinish>();
        d->distance_t = t;
        d->isColorPulseToEnd = false;
        d->Init(GameObject::Create("Ship")->transform(), finish->transform(), store);
        Step(2);
        EXPECT_EQ(t->text(), c.text);
    }
    Device::SetSystemRegion("");
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
