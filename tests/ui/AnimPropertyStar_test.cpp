// The star glint: each cycle ends with both sparkles moved to one of their two preset places,
// and a parent button that cannot be pressed holds the glint hidden.
#include "ui/AnimPropertyStar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/ButtonEffectRig.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyStar;

// Keeps a typed pointer to the effect, since the tests read fields of the star itself such as its
// timer, preset places and angles.
class StarEffectTest : public ButtonEffectFixture<AnimPropertyStar> {
  protected:
    void SetUp() override {
        ButtonEffectFixture::SetUp();
        MakeEffect("Star");
        star = fx;
        // The three images are assigned between MakeEffect and Enable, so the effect has its
        // pieces before its first enabled frame.
        auto image = [this](const char* name) { return Piece(name)->AddComponent<engine::Image>(); };
        star->Contour = image("Contour");
        star->BlikUp = image("BlikUp");
        star->BlikDown = image("BlikDown");
        Enable();
    }
    AnimPropertyStar* star = nullptr;
};

TEST_F(StarEffectTest, SparklesEndEachCycleOnAPresetPlace) {
    bool sawOne = false, sawTwo = false;
    for (int cycle = 0; cycle < 12; ++cycle) {
        StepToNextCycle(star);  // the first one starts on the first tick after enable
        ASSERT_FLOAT_EQ(star->Timer, 0) << "cycle " << cycle;
        // The cycle length is read from the effect on each pass, so cycles of different lengths
        // still work, and the extra 0.05 s puts the check just past the end.
        Seconds(star->TimeAnimCurrentValue + 0.05f);
        const engine::Vector3 up = star->BlikUp->transform()->localPosition();
        const float upAngle = star->BlikUp->transform()->localAngle();
        // Compared exactly, not nearly: the effect must write the preset coordinates themselves,
        // as a sparkle left slightly off would match neither place.
        const bool one = up.x == star->BlikUpPosOneX && up.y == star->BlikUpPosOneY;
        const bool two = up.x == star->BlikUpPosTwoX && up.y == star->BlikUpPosTwoY;
        EXPECT_TRUE(one || two) << up.x << "," << up.y;
        EXPECT_NEAR(upAngle, one ? star->BlikUpRotatePosOne : star->BlikUpRotatePosTwo, 0.01f);
        const engine::Vector3 down = star->BlikDown->transform()->localPosition();
        // The lower sparkle is not tied to the upper one's choice; either of its own two places
        // passes.
        EXPECT_TRUE((down.x == star->BlikDownPosOneX && down.y == star->BlikDownPosOneY) ||
                    (down.x == star->BlikDownPosTwoX && down.y == star->BlikDownPosTwoY));
        sawOne |= one;
        sawTwo |= two;
    }
    EXPECT_TRUE(sawOne && sawTwo) << "both presets come up over a dozen flips";
}

TEST_F(StarEffectTest, ANonInteractableButtonHidesTheGlintAtOnce) {
    Seconds(0.3f);
    // Proves the glint was showing, as otherwise the zero alphas below would also hold for an
    // effect that never started.
    ASSERT_GT(star->Contour->color().a, 0.01f);
    button->set_interactable(false);
    Step();
    for (engine::Image* piece : {star->Contour.get(), star->BlikUp.get(), star->BlikDown.get()})
        EXPECT_FLOAT_EQ(piece->color().a, 0) << piece->gameObject()->name();
    EXPECT_FLOAT_EQ(star->BlikUp->transform()->localScale().x, 0);
    Seconds(5);
    EXPECT_FLOAT_EQ(star->Contour->color().a, 0) << "no cycle while the button is off";
}

}  // namespace
}  // namespace uitest
