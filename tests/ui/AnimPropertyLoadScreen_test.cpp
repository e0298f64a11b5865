// The loading screen's progress picture: the bar, the picture's grey-scale, alpha and
// dissolve, and the logo's dissolve, from the progress fraction.
#include "ui/AnimPropertyLoadScreen.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyLoadScreen;

// Sets up a loading screen with a picture, a logo and a progress bar, and activates it after its
// fields are filled. A test sets a progress fraction, steps one frame so that the effect applies
// it, and reads the results back. Bar value and picture alpha come from the components, while
// grey-scale and dissolve come from the two materials, the dissolve amount being the w of
// _Dissolve.
class LoadScreenTest : public UiFixture {
  protected:
    AnimPropertyLoadScreen* anim = nullptr;
    engine::Image *picture = nullptr, *logo = nullptr;
    engine::Slider* bar = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("LoadScreen", canvas->transform());
        go->SetActive(false);
        picture = engine::GameObject::Create("Picture", canvas->transform())->AddComponent<engine::Image>();
        // Three unequal channels below 1 make it visible if the effect replaces the colour instead
        // of changing just the alpha.
        picture->set_color({0.9f, 0.8f, 0.7f, 1});
        logo = engine::GameObject::Create("Logo", canvas->transform())->AddComponent<engine::Image>();
        bar = engine::GameObject::Create("Bar", canvas->transform())->AddComponent<engine::Slider>();
        anim = go->AddComponent<AnimPropertyLoadScreen>();
        anim->_image = picture;
        anim->_logo = logo;
        anim->_barFill = bar;
        anim->_startDelay = -4;
        anim->_endDelay = 1;
        go->SetActive(true);
        Step(1);
    }
    float Grey() const { return anim->_imageMaterial->GetFloat("_GrayscaleColorMult"); }
    float PictureDissolve() const { return anim->_imageMaterial->GetVector("_Dissolve").w; }
    float LogoDissolve() const { return anim->_logoMaterial->GetVector("_Dissolve").w; }
};

TEST_F(LoadScreenTest, TheDissolveAndGreyScaleFollowTheProgress) {
    ASSERT_TRUE(anim->_imageMaterial);
    ASSERT_TRUE(anim->_logoMaterial);
    // This difference is how far the picture's dissolve travels: from -4 at no progress to -4 + 3
    // = -1 at full progress.
    EXPECT_FLOAT_EQ(anim->_valueDifferenceImage, 3) << "|-4| - |1|";
    struct Case {
        // Alpha is p / 0.6 up to 1 and grey is 1 minus that. The picture's dissolve is -4 + 3p,
        // the logo's 1 - 12p until it stops at -2. At p 0.125 that gives 0.2083, 0.7917, -3.625
        // and -0.5.
        float p, grey, alpha, picture, logo;
    } cases[] = {
        {0, 1, 0, -4, 1},  // fully grey and transparent, logo at _endDelay
        {0.125f, 0.7916667f, 0.2083333f, -3.625f, -0.5f},
        {0.25f, 0.5833333f, 0.4166667f, -3.25f, -2},  // the logo has finished
        {0.6f, 0, 1, -2.2f, -2},                      // full colour from 60 %
        {1, 0, 1, -1, -2},
        {1.4f, 0, 1, -1, -2},  // an overshoot holds the curve's last key
    };
    for (const Case& c : cases) {
        anim->SetProgress(c.p);
        Step(1);
        EXPECT_NEAR(Grey(), c.grey, 1e-5f) << c.p;
        EXPECT_NEAR(picture->color().a, c.alpha, 1e-5f) << c.p;
        EXPECT_FLOAT_EQ(picture->color().r, 0.9f) << "the picture keeps its own colour";
        EXPECT_NEAR(PictureDissolve(), c.picture, 1e-5f) << c.p;
        EXPECT_NEAR(LogoDissolve(), c.logo, 1e-5f) << c.p;
        EXPECT_NEAR(bar->value(), std::min(c.p, 1.0f), 1e-5f) << c.p;
    }
    anim->SetProgress(0.1f);
    // The sum is 0.25, where the logo reaches -2. Taking 0.15 as the new progress would leave it
    // at 1 - 1.8 = -0.8.
    anim->AddProgress(0.15f);
    Step(1);
    EXPECT_NEAR(LogoDissolve(), -2, 1e-5f) << "added progress counts";
}

}  // namespace
}  // namespace uitest
