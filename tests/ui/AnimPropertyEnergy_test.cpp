// The energy glint: one flip places the first sparkle and turns both, a second places the other
// one, a third picks the lower group that glints; a parent button that cannot be pressed holds
// the glint hidden.
#include "ui/AnimPropertyEnergy.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/ButtonEffectRig.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyEnergy;

// Puts an energy effect on a button with an outline, one upper and two lower glint groups and two
// sparkle images, and enables it last, once the references, presets and curve are filled in. The
// tests then advance time and read alphas, angles and positions back from those pieces. Each
// sparkle's two presets share y and differ in the sign of x, so the x that is read back tells
// which preset was taken.
class EnergyEffectTest : public ButtonEffectFixture<AnimPropertyEnergy> {
  protected:
    void SetUp() override {
        ButtonEffectFixture::SetUp();
        MakeEffect("Energy");
        auto child = [this](const char* name) { return Piece(name); };
        fx->Contour = child("Contour")->AddComponent<engine::Image>();
        fx->BlikGroupUp = child("Up")->AddComponent<engine::CanvasGroup>();
        fx->BlikGroupDownOne = child("DownOne")->AddComponent<engine::CanvasGroup>();
        fx->BlikGroupDownTwo = child("DownTwo")->AddComponent<engine::CanvasGroup>();
        for (engine::CanvasGroup* g :
             {fx->BlikGroupUp.get(), fx->BlikGroupDownOne.get(), fx->BlikGroupDownTwo.get()})
            g->set_alpha(0);  // as the scenes make them: dark until a glint
        fx->BlikOne = child("One")->AddComponent<engine::Image>();
        fx->BlikTwo = child("Two")->AddComponent<engine::Image>();
        fx->PosOneBlikOne = {-10, 10};
        fx->PosTwoBlikOne = {10, 10};
        fx->PosOneBlikTwo = {-10, -10};
        fx->PosTwoBlikTwo = {10, -10};
        // The curve climbs from 0 to 1 at the half and falls back to 0, so a cycle ends on the
        // value it began with.
        fx->ScaleContourCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
        Enable();
    }
};

TEST_F(EnergyEffectTest, TheFlipsPlaceTheSparklesAndPickALowerGroup) {
    int downOne = 0, downTwo = 0;
    for (int cycle = 0; cycle < 10; ++cycle) {
        StepToNextCycle(fx);
        ASSERT_FLOAT_EQ(fx->Timer, 0) << "cycle " << cycle;
        engine::CanvasGroup* picked = fx->BlikGroupDownSelected.get();
        ASSERT_TRUE(picked == fx->BlikGroupDownOne.get() || picked == fx->BlikGroupDownTwo.get());
        (picked == fx->BlikGroupDownOne.get() ? downOne : downTwo) += 1;
        engine::CanvasGroup* other =
            picked == fx->BlikGroupDownOne.get() ? fx->BlikGroupDownTwo.get() : fx->BlikGroupDownOne.get();
        Seconds(0.2f);
        EXPECT_GT(picked->alpha(), 0.05f) << "the picked lower group glints";
        EXPECT_FLOAT_EQ(other->alpha(), 0) << "the other one stays dark";
        Seconds(fx->TimeAnimCurrentValue);
        const engine::Vector3 one = fx->BlikOne->transform()->localPosition();
        // The first sparkle's x reveals the first flip. At -10 the sparkles must be turned to 42
        // and -115 degrees, at 10 to -67 and 82.
        const bool presetOne = one.x == -10;
        EXPECT_EQ(one.y, 10);
        EXPECT_NEAR(fx->BlikOne->transform()->localAngle(), presetOne ? 42 : -67, 0.01f);
        EXPECT_NEAR(fx->BlikTwo->transform()->localAngle(), presetOne ? -115 : 82, 0.01f)
            << "the first flip turns both sparkles";
        // Just y is fixed for the second sparkle: its x comes from a separate flip and may be -10
        // or 10 whichever way the first one fell.
        EXPECT_EQ(fx->BlikTwo->transform()->localPosition().y, -10);
    }
    // Both counts must move within the ten cycles, which rules out a pick stuck on one group.
    EXPECT_GT(downOne, 0);
    EXPECT_GT(downTwo, 0);
}

TEST_F(EnergyEffectTest, ANonInteractableButtonDarkensTheGlint) {
    Seconds(0.2f);
    // Proves the glint was showing beforehand, as the zero alpha expected below would also hold
    // for an effect that had not started.
    ASSERT_GT(fx->BlikGroupUp->alpha(), 0.01f);
    button->set_interactable(false);
    Step();
    EXPECT_FLOAT_EQ(fx->BlikGroupUp->alpha(), 0);
    EXPECT_FLOAT_EQ(fx->BlikGroupDownSelected->alpha(), 0);
    // Scale 1 and Timer 0 mean the cycle went back to its start, not that it froze part way.
    EXPECT_FLOAT_EQ(fx->Contour->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(fx->Timer, 0);
}

}  // namespace
}  // namespace uitest
