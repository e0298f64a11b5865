// The spotlight follows the first step whose arrow is active and fades out without one.
#include "tutorial/TutorialBlackout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineRig.h"

namespace {

using rivertow::TutorialBlackout;

class TutorialBlackoutTest : public rigs::RigTest<rigs::EngineRig> {
  protected:
    void SetUp() override { StartEngine(); }
};

TEST_F(TutorialBlackoutTest, TheFirstActiveArrowIsLitAndNoneFadesTheOverlayOut) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto make = [&](const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<engine::RectTransform>();
        return go;
    };
    auto* arrowA = make("ArrowA");
    auto* arrowB = make("ArrowB");
    auto* target = make("Target");
    auto* overlay = make("Overlay");
    auto* img = overlay->AddComponent<engine::Image>();
    img->set_color({0, 0, 0, 0});
    arrowA->SetActive(false);
    arrowB->SetActive(false);

    overlay->SetActive(false);
    auto* b = overlay->AddComponent<TutorialBlackout>();
    b->m_Image = engine::Ref<engine::Image>(img);
    TutorialBlackout::BlackoutStep a;
    a.ArrowObject = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(arrowA));
    a.Target = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(target));
    a.SizeX = 0.3f;
    TutorialBlackout::BlackoutStep s2 = a;
    s2.ArrowObject = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(arrowB));
    s2.SizeX = 0.5f;
    b->m_Steps = {a, s2};
    overlay->SetActive(true);

    arrowB->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(b->currentStep(), 1);
    EXPECT_FLOAT_EQ(img->sharedMaterial()->GetFloat("_SizeX"), 0.5f);
    EXPECT_NEAR(img->color().a, 0.54f, 1e-3);

    arrowA->SetActive(true);  // the earlier step wins
    Seconds(0.1f);
    EXPECT_EQ(b->currentStep(), 0);
    EXPECT_FLOAT_EQ(img->sharedMaterial()->GetFloat("_SizeX"), 0.3f);

    arrowA->SetActive(false);
    arrowB->SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(b->currentStep(), -1);
    EXPECT_FALSE(img->enabled());
}

}  // namespace
