/*
 * Checks two HUD dials by building them from bare rects and images, feeding readings through
 * setValue and reading back needle angles, zone fills and lamp colours. Init comes first, because
 * it fixes the range that later readings are measured against. setValue stores the temperature
 * dial's target in Value at once, while SmoothValue and the needle catch up over later physics
 * steps, so tests on Value need no stepping and tests on the needle do. The boost dial differs:
 * its needle and fill are in place as soon as setValue returns.
 */
#include "voyage/Arrow_indicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/HudRig.h"
#include "voyage/Bust_indicator.h"

using namespace engine;
using rivertow::Arrow_indicator;
using rivertow::Bust_indicator;

namespace {

// An angle in (-180, 180].
float Norm(float a) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction
    // either way is enough: 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

class DialTest : public hudtest::HudFixture {
  protected:
    // The temperature dial as the control panel sets it up: range 0..120, the four zones of
    // a tug with minTemp / maxTemp, a lamp.
    Arrow_indicator* MakeTempDial(float minTemp, float maxTemp) {
        GameObject* go = Rect("TempDial", nullptr, {300, 300});
        auto* d = go->AddComponent<Arrow_indicator>();
        d->Arrow = Rect("Needle", go->transform(), {10, 100})->transform();
        d->blueZone = AddImage("Blue", go->transform());
        d->greenZone = AddImage("Green", go->transform());
        d->yelowZone = AddImage("Yellow", go->transform());
        d->redZone = AddImage("Red", go->transform());
        d->m_LampImageOn = AddImage("Lamp", go->transform());
        d->MaxAngle = -180;
        d->startAngleArrow = 90;
        d->kValue = 1;
        // The bands go in the order blue, green, yellow, red. With 60 and 100 the yellow band is
        // 90..100 and overlaps the last ten units of green, while red's upper end of 1000 lies far
        // beyond the range of 120.
        d->Init(120, {{0, minTemp}, {minTemp, maxTemp}, {maxTemp - 10, maxTemp}, {maxTemp, 1000}});
        return d;
    }
};

TEST_F(DialTest, TemperatureZonesCoverTheirBandsOfTheSweep) {
    Arrow_indicator* d = MakeTempDial(60, 100);
    // A fill of 1 is a full circle and the sweep is half of one, so one unit of reading takes 0.5
    // / 120 = 1/240 of the image. Blue's 60 units therefore give 0.25.
    const float k = 180.0f / 360.0f / 120.0f;
    EXPECT_NEAR(d->blueZone->fillAmount(), 60 * k, 1e-5);   // 0..60
    EXPECT_NEAR(d->greenZone->fillAmount(), 40 * k, 1e-5);  // 60..100
    EXPECT_NEAR(d->yelowZone->fillAmount(), 10 * k, 1e-5);  // 90..100
    EXPECT_NEAR(d->redZone->fillAmount(), 20 * k, 1e-5);    // 100..120, cut at the dial's end
    // Each zone starts where its band starts on the sweep.
    EXPECT_NEAR(Norm(d->blueZone->transform()->localAngle()), 0, 1e-3);
    // The start angle is the band's start as a share of the range times -180: 60 / 120 gives -90,
    // 90 / 120 gives -135 and 100 / 120 gives -150.
    EXPECT_NEAR(Norm(d->greenZone->transform()->localAngle()), -90, 1e-3);
    EXPECT_NEAR(Norm(d->yelowZone->transform()->localAngle()), -135, 1e-3);
    EXPECT_NEAR(Norm(d->redZone->transform()->localAngle()), -150, 1e-3);
    EXPECT_FLOAT_EQ(d->minValueAnim, 60);
    EXPECT_FLOAT_EQ(d->OverheatMinValue, 90);
}

TEST_F(DialTest, LampTurnsBlueWhenColdAndRedWhenHot) {
    Arrow_indicator* d = MakeTempDial(60, 100);
    struct Case {
        float reading;
        Color lamp;
    } cases[] = {{30, d->m_BlueColor}, {59, d->m_BlueColor}, {75, Color::white()}, {90, Color::white()},
                 {95, d->m_RedColor},  {50, d->m_BlueColor}, {100, d->m_RedColor}};
    // One dial takes all the readings in turn, so neighbours must differ by more than 1 % of the
    // range or setValue would ignore them. The closest pair, 90 and 95, is about 4.2 % apart. A
    // reading of exactly 90 is still white.
    for (const auto& c : cases) {
        d->setValue(c.reading);
        EXPECT_EQ(d->m_LampImageOn->color(), c.lamp) << c.reading;
    }
}

TEST_F(DialTest, ChangesOfOnePercentOrLessDoNotMoveTheTarget) {
    Arrow_indicator* d = MakeTempDial(60, 100);
    d->setValue(60);  // 50 %
    EXPECT_FLOAT_EQ(d->Value, 60);
    d->setValue(61.2f);  // 1 % of 120
    EXPECT_FLOAT_EQ(d->Value, 60);
    // The change is measured from the accepted 60, not from the refused 61.2: 1.3 / 120 is about
    // 1.08 %, whereas 0.1 / 120 would not pass.
    d->setValue(61.3f);  // just over
    EXPECT_FLOAT_EQ(d->Value, 61.3f);
    d->setValue(0.5f);  // a reading near 0 from 0 % would not move at all
    EXPECT_FLOAT_EQ(d->Value, 0.5f);
}

TEST_F(DialTest, InputFactorScalesTheReading) {
    Arrow_indicator* d = MakeTempDial(60, 100);
    d->kValue = 0.5f;
    d->setValue(100);
    EXPECT_FLOAT_EQ(d->Value, 50);
}

TEST_F(DialTest, NeedleGlidesTowardTheReadingEachPhysicsStep) {
    Arrow_indicator* d = MakeTempDial(60, 100);
    d->speedArrow = 10;
    d->setValue(120);
    // Three steps catch the glide between its ends; the wait of 3 s below lets it settle.
    Step(3);
    EXPECT_GT(d->SmoothValue, 0);
    EXPECT_LT(d->SmoothValue, 120);
    Wait(3);
    EXPECT_NEAR(d->SmoothValue, 120, 0.01);
    EXPECT_NEAR(Norm(d->Arrow->localAngle()), -90, 0.01);  // right end of a sweep from 90 by -180
}

TEST_F(DialTest, ShakeAtZeroAlternatesBetweenTheEnds) {
    Arrow_indicator* d = MakeTempDial(60, 100);
    d->TimerShake = 0.5f;
    d->StartShake();
    EXPECT_FLOAT_EQ(d->Value, 0);
    // 0.55 s covers one period of 0.5 s, and the next wait brings the total to 1.05 s, just past
    // the second. The spare 0.05 s keeps the checks off the moment of the switch.
    Wait(0.55f);
    EXPECT_FLOAT_EQ(d->Value, 120);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(d->Value, 0);
    d->StopShake();
    Wait(1);
    EXPECT_FLOAT_EQ(d->Value, 0);
}

TEST_F(DialTest, BoostDialNeedleFillAndZone) {
    GameObject* go = Rect("Bust", nullptr, {300, 300});
    auto* b = go->AddComponent<Bust_indicator>();
    b->Arrow = Rect("Needle", go->transform(), {100, 10})->transform();
    b->BustFill = AddImage("Fill", go->transform());
    b->ZoneImage = AddImage("Zone", go->transform());
    b->MinAngle = 0;
    b->MaxAngle = -180;
    b->MinAngleZone = 0;
    b->MaxAngleZone = -180;
    b->Init(1);
    EXPECT_FALSE(b->ZoneImage->gameObject()->activeSelf());
    b->setValue(0.5f);
    EXPECT_NEAR(Norm(b->Arrow->localAngle()), -90, 1e-4);
    // Half of a 180 degree sweep is 90 degrees, a quarter of the full circle that fillAmount
    // measures.
    EXPECT_NEAR(b->BustFill->fillAmount(), 0.25f, 1e-5);
    b->setValue(3);  // past the end: held at the end
    // The end at -180 is the seam of Norm's range, where rounding can give either sign, so only
    // the size of the angle is compared.
    EXPECT_NEAR(std::fabs(Norm(b->Arrow->localAngle())), 180, 1e-4);
    b->SetZone(0.25f);
    EXPECT_TRUE(b->ZoneImage->gameObject()->activeSelf());
    EXPECT_NEAR(Norm(b->ZoneImage->transform()->localAngle()), -45, 1e-4);
    b->SetZone(0);
    EXPECT_FALSE(b->ZoneImage->gameObject()->activeSelf());
}

}  // namespace
