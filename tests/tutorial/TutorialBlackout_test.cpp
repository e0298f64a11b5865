// The spotlight follows the first step whose arrow is active and fades out without one.
#include "tutorial/TutorialBlackout.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineRig.h"
#include "tutorial/BlackoutShader.h"

namespace {

using rivertow::TutorialBlackout;

// Drives TutorialBlackout through engine frames, checking first its state and then what is drawn.
// Each test builds the overlay inactive, fills in the image and the steps, and only then activates
// it, so the component has its whole set-up when it first runs. After that the tests switch arrows
// on and off and let frames pass. The chosen step shows up in currentStep, in the image's material
// and in the overlay's draw item.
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
    // No step qualifies while both arrows are off, so whatever lights up later comes from the
    // switches below.
    arrowA->SetActive(false);
    arrowB->SetActive(false);

    overlay->SetActive(false);
    auto* b = overlay->AddComponent<TutorialBlackout>();
    b->m_Image = engine::Ref<engine::Image>(img);
    TutorialBlackout::BlackoutStep a;
    a.ArrowObject = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(arrowA));
    a.Target = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(target));
    a.SizeX = 0.3f;
    // The copy keeps the same target and differs in arrow and SizeX, so 0.3 or 0.5 read from the
    // material tells which step is lit.
    TutorialBlackout::BlackoutStep s2 = a;
    s2.ArrowObject = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(arrowB));
    s2.SizeX = 0.5f;
    b->m_Steps = {a, s2};
    overlay->SetActive(true);

    // Only the second step has an active arrow, so index 1 is expected; half a second is enough
    // for the alpha to reach its full 0.54.
    arrowB->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(b->currentStep(), 1);
    EXPECT_FLOAT_EQ(img->sharedMaterial()->GetFloat("_SizeX"), 0.5f);
    EXPECT_NEAR(img->color().a, 0.54f, 1e-3);

    // ArrowB stays active, which shows that list order decides and not the latest activation.
    arrowA->SetActive(true);  // the earlier step wins
    Seconds(0.1f);
    EXPECT_EQ(b->currentStep(), 0);
    EXPECT_FLOAT_EQ(img->sharedMaterial()->GetFloat("_SizeX"), 0.3f);

    // With no arrow left the index becomes -1, and once faded the image is disabled, not just
    // transparent.
    arrowA->SetActive(false);
    arrowB->SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(b->currentStep(), -1);
    EXPECT_FALSE(img->enabled());
}

// The overlay drawn in the frame: the target's pixel is lit and the rest darkened, the
// material carrying the spot the Part's shader contract names; on any screen size, and while a
// slide has stopped game time.
TEST_F(TutorialBlackoutTest, TheDrawnHoleSitsOnTheTargetOnAnyScreen) {
    // The expected coefficients are width / 1920 and height / 1080: a 1080 x 1920 screen gives
    // 0.5625 and 1.7778, and 1280 x 720 gives 0.6667 for both.
    struct Case {
        int w, h;
        engine::Vector2 target;  // screen pixels, where the target ends up
        float coefX, coefY;
        engine::Rect cameraRect;  // the world camera's part of the screen
    };
    const Case cases[] = {
        {1080, 1920, {540, 960}, 0.5625f, 1.7778f, {0, 0, 1, 1}},
        {1920, 1080, {480, 810}, 1, 1, {0, 0, 1, 1}},
        {1280, 720, {1000, 200}, 0.6667f, 0.6667f, {0, 0, 1, 1}},
        // A camera above a panel strip: the overlay still spans the whole screen.
        {1080, 1920, {800, 300}, 0.5625f, 1.7778f, {0, 0.36f, 1, 0.64f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // SetUp has already started an engine, so each case stops that one first and builds its
        // scene anew at its own screen size.
        StopEngine();
        StartEngine();
        engine::Screen::SetSize(c.w, c.h);
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->AddComponent<engine::Camera>()->rect = c.cameraRect;
        auto* canvasGo = engine::GameObject::Create("Canvas");
        // At constant pixel size, and with the target anchored to the bottom left corner, an
        // anchored position equals a screen pixel, so the case's target can be used unconverted.
        canvasGo->AddComponent<engine::Canvas>()->uiScaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        auto child = [&](const std::string& name) {
            auto* go = engine::GameObject::Create(name, canvasGo->transform());
            return go->AddComponent<engine::RectTransform>();
        };
        engine::RectTransform* target = child("Target");
        target->set_anchorMin({0, 0});
        target->set_anchorMax({0, 0});
        // The target starts 400 pixels below its final place, for example at y 560 for 960, so a
        // spot computed just once would miss it.
        target->set_anchoredPosition(c.target - engine::Vector2{0, 400});
        engine::RectTransform* arrow = child("Arrow");
        arrow->gameObject()->SetActive(false);
        engine::RectTransform* overlay = child("Overlay");
        // Anchors from 0 to 1 with a zero size delta stretch the overlay over the whole canvas.
        overlay->set_anchorMin({0, 0});
        overlay->set_anchorMax({1, 1});
        overlay->set_sizeDelta({0, 0});
        auto* img = overlay->gameObject()->AddComponent<engine::Image>();
        img->set_color({0, 0, 0, 0});
        img->raycastTarget = false;
        overlay->gameObject()->SetActive(false);
        auto* b = overlay->gameObject()->AddComponent<TutorialBlackout>();
        b->m_Image = img;
        TutorialBlackout::BlackoutStep step;
        step.ArrowObject = arrow;
        step.Target = target;
        step.SizeX = step.SizeY = 0.1f;
        b->m_Steps = {step};
        overlay->gameObject()->SetActive(true);
        Step(2);

        // With game time at 0, the fade and the following of the target can pass only if they run
        // on real time.
        engine::Time::set_timeScale(0);  // the slide that shows the arrow stops the game
        arrow->gameObject()->SetActive(true);
        Seconds(0.2f);
        // Lit, then the target slides up into its place: the spot goes with it.
        target->set_anchoredPosition(c.target);
        Seconds(0.3f);
        // Restored before the ASSERT lines, because a failing one returns from the test at once.
        engine::Time::set_timeScale(1);

        // The material holds the centre as a fraction of the screen measured from its middle: 480
        // of 1920 gives -0.25, and 810 of 1080 gives 0.25.
        const engine::Material& m = *img->sharedMaterial();
        EXPECT_NEAR(m.GetFloat("_CenterX"), c.target.x / c.w - 0.5f, 1e-3f);
        EXPECT_NEAR(m.GetFloat("_CenterY"), c.target.y / c.h - 0.5f, 1e-3f);
        EXPECT_NEAR(m.GetFloat("_CoefX"), c.coefX, 1e-3f);
        EXPECT_NEAR(m.GetFloat("_CoefY"), c.coefY, 1e-3f);

        const engine::DrawItem* drawn = nullptr;
        for (const auto& it : engine::Renderer::Get()->frame().items())
            if (it.source == overlay->gameObject()->path()) drawn = &it;
        ASSERT_NE(drawn, nullptr) << "the overlay is drawn, faded in on real time";
        ASSERT_NE(drawn->material, nullptr);
        EXPECT_EQ(drawn->material->shader, rivertow::BlackoutShader::kName);
        // SpotOf turns the material's fractions back into screen pixels, so this centre compares
        // directly with the target.
        const auto spot = rivertow::BlackoutShader::SpotOf(*drawn->material, {0, 0, 0, 0});
        EXPECT_NEAR(spot.center.x, c.target.x, 1);
        EXPECT_NEAR(spot.center.y, c.target.y, 1);
        // A plain quad needs four vertices; more of them show that the mesh was cut around the
        // hole.
        EXPECT_GT(drawn->vertices.size(), 4u) << "drawn with its hole";
        // Vertices may differ in alpha, so the darkest one is compared with the full overlay
        // strength.
        float alpha = 0;
        for (const auto& v : drawn->vertices) alpha = std::max(alpha, v.color.a);
        EXPECT_NEAR(alpha, 0.54f, 1e-3f);
    }
    engine::Screen::ResetSize();
}

}  // namespace
