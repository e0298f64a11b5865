// The glint material and the effect that drives it: a band that sweeps over the picture on real
// time, added onto what is under it, held at its start by a parent button that is not
// interactable.
#include "ui/AnimPropertyGlitter.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"
#include "ui/GlitterShader.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyGlitter;
namespace GlitterShader = rivertow::GlitterShader;

// Checks the glint at three levels: the band's position as a pure function of the material, the
// geometry that Shade leaves of a picture, and the running effect that feeds time to its own
// material. The shader tests build a material and a 100 x 50 quad by hand and need no engine. The
// effect tests start the engine with an UnscaledTimeController, with which an enabled glint
// registers, and place the glint under a button whose interactable state can hold it. The last
// test joins both halves by looking for the cut band in the rendered frame.
engine::Material GlintMaterial(float time, float move, float offset, float rotate = 0, float width = 0.1f) {
    engine::Material m("Glint", GlitterShader::kName);
    m.SetFloat("_UnscaledTime", time);
    m.SetFloat("_Move", move);
    m.SetFloat("_OffsetX", offset);
    m.SetFloat("_Rotate", rotate);
    m.SetFloat("_Width", width);
    m.SetFloat("_Strength", 1);
    return m;
}

// A picture 100 x 50 pixels, its uv running 0..1 across.
engine::DrawItem Picture() {
    engine::DrawItem item;
    item.texture = "coin";
    item.vertices = {{{0, 0}, {0, 0}, engine::Color::white()},
                     {{100, 0}, {1, 0}, engine::Color::white()},
                     {{100, 50}, {1, 1}, engine::Color::white()},
                     {{0, 50}, {0, 1}, engine::Color::white()}};
    // Two triangles share the diagonal from corner 0 to corner 2. Shade replaces both the vertices
    // and these indices when it cuts out the band.
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

TEST(GlitterShaderTest, TheBandSweepsAcrossAndRepeatsAfterTheRunOuts) {
    struct Case {
        // The centre is -offset plus time x move, wrapped into a sweep of 1 + 2 x offset widths.
        // For time 2.25, move 1 and offset 0.5 the sweep is 2, 2.25 wraps to 0.25, and the centre
        // is -0.25. A time below 0 counts as 0: wrapping -1 instead would give 0.5 and show the
        // band in the middle during a delay.
        float time, move, offset, centre;
    } cases[] = {
        {0, 1, 0.5f, -0.5f},       // starts a run-out before the left edge
        {0.5f, 1, 0.5f, 0},        // reaches the edge
        {1, 1, 0.5f, 0.5f},        // the middle
        {1.9f, 1, 0.5f, 1.4f},     // in the right run-out
        {2.25f, 1, 0.5f, -0.25f},  // one sweep is 2 widths: round again
        {1, 2, 0, 0},              // no run-out: a sweep is one width
        {0.25f, -1, 0, 0.75f},     // a negative speed sweeps right to left
        {3, 0, 0.5f, -0.5f},       // standing still
        {-1, 1, 0.5f, -0.5f},      // before the start (a delay)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GlitterShader::BandCentre(GlintMaterial(c.time, c.move, c.offset)), c.centre, 1e-4f)
            << "t " << c.time << " move " << c.move << " offset " << c.offset;
}

TEST(GlitterShaderTest, ThePictureBecomesAnAddedBandBrightestOnItsCentreLine) {
    engine::DrawItem item = Picture();
    GlitterShader::Shade(item, GlintMaterial(1, 1, 0.5f));  // centre at 0.5
    ASSERT_FALSE(item.indices.empty());
    float peak = 0;
    for (const engine::DrawVertex& v : item.vertices) {
        // The width of 0.1 is measured from the centre to one side, so a centre at 0.5 leaves uv
        // from 0.4 to 0.6.
        EXPECT_GE(v.uv.x, 0.4f - 1e-4f) << "nothing outside the band";
        EXPECT_LE(v.uv.x, 0.6f + 1e-4f);
        // Alpha is 1 on the centre line and 0 at a distance of 0.1; at uv 0.45, for example, it is
        // 0.5.
        EXPECT_NEAR(v.color.a, std::max(0.0f, 1 - std::abs(v.uv.x - 0.5f) / 0.1f), 1e-4f)
            << "falls off linearly";
        // Position and uv must be cut in the same proportion. The picture is 100 wide, so uv 0.4
        // belongs at x 40; otherwise the glint would slide against the picture.
        EXPECT_NEAR(v.pos.x, v.uv.x * 100, 1e-3f) << "cut where the picture is";
        peak = std::max(peak, v.color.a);
    }
    EXPECT_NEAR(peak, 1, 1e-4f);
    // Cutting changes the number of vertices, so no index may point past the new list.
    for (std::uint32_t i : item.indices) EXPECT_LT(i, item.vertices.size());

    engine::DrawItem slanted = Picture();
    GlitterShader::Shade(slanted, GlintMaterial(1, 1, 0.5f, 45));
    for (const engine::DrawVertex& v : slanted.vertices)
        if (v.color.a > 0.999f) {
            // At 45 degrees the line turns about the picture's middle height: u is 1 at v 0, 0.5
            // at v 0.5 and 0 at v 1.
            EXPECT_NEAR(v.uv.x + (v.uv.y - 0.5f), 0.5f, 1e-4f) << "a slanted centre line";
        }

    engine::DrawItem waiting = Picture();
    // At time 0 the centre is at -0.5 and the band covers -0.6 to -0.4, wholly left of the
    // picture, so there is nothing to draw.
    GlitterShader::Shade(waiting, GlintMaterial(0, 1, 0.5f));
    EXPECT_TRUE(waiting.indices.empty()) << "a band in its run-out draws nothing";
}

class GlitterEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        ticker = engine::GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        button = engine::GameObject::Create("Button", canvas->transform())->AddComponent<engine::Button>();
        button->gameObject()->AddComponent<engine::Image>();
    }
    AnimPropertyGlitter* MakeGlint(bool repeat, float timeOff, float delay) {
        auto* go = engine::GameObject::Create("Glint", button->transform());
        // Inactive until the fields are set, because enabling is what starts the delay and
        // registers the glint with the ticker.
        go->SetActive(false);
        auto* g = go->AddComponent<AnimPropertyGlitter>();
        g->image = go->AddComponent<engine::Image>();
        g->m_IsRepeatable = repeat;
        g->TimeOff = timeOff;
        g->DelayTimer = delay;
        g->Move = 1;
        g->OffsetX = 0.5f;
        go->SetActive(true);
        Step();
        return g;
    }
    // Reads the time from the material, which is what the shader sees. It can differ from the
    // component's own unscaledTime, which is negative during the delay while the pushed value
    // stays 0.
    float PushedTime(const AnimPropertyGlitter* g) const {
        return g->ownMaterial()->GetFloat("_UnscaledTime");
    }
    rivertow::UnscaledTimeController* ticker = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(GlitterEffectTest, AOneShotGlintWaitsItsDelayAndSwitchesOffOnRealTime) {
    engine::Time::set_timeScale(0);  // a window holds game time
    AnimPropertyGlitter* g = MakeGlint(false, 3, 1);
    ASSERT_TRUE(g->ownMaterial());
    EXPECT_EQ(g->ownMaterial()->shader, GlitterShader::kName);
    EXPECT_FLOAT_EQ(g->ownMaterial()->GetFloat("_Move"), 1);
    // The settings go into a copy, so that one glint's time and speed do not show up in others
    // that use the shared material.
    EXPECT_NE(g->ownMaterial(), engine::Materials::Find("UIGlitter")) << "its own copy";
    EXPECT_TRUE(ticker->Contains(g));
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(PushedTime(g), 0) << "nothing pushed during the delay";
    // The effect's clock starts at minus the delay, so 2 s after the enable it reads -1 + 2 = 1.
    Seconds(1.1f);  // 2 s after enable
    EXPECT_NEAR(PushedTime(g), 1, 0.05f);
    // Now 3.9 s after the enable; the next 0.2 s cross the switch-off at 4 s.
    Seconds(1.9f);
    EXPECT_TRUE(g->image->enabled()) << "still on just before 4 s";
    Seconds(0.2f);
    EXPECT_FALSE(g->image->enabled()) << "off 4 s after enable (delay 1 + TimeOff 3)";

    g->gameObject()->SetActive(false);
    EXPECT_FALSE(ticker->Contains(g));
    g->gameObject()->SetActive(true);
    EXPECT_TRUE(g->image->enabled()) << "the next enable shows it again";
    EXPECT_FLOAT_EQ(g->unscaledTime, -1) << "and waits its delay again";
    engine::Time::set_timeScale(1);
}

TEST_F(GlitterEffectTest, ANonInteractableButtonHoldsTheGlintAtItsStartThenItRestartsWithoutDelay) {
    AnimPropertyGlitter* g = MakeGlint(true, 3, 0.5f);
    // The delay of 0.5 s leaves about 1 s on the pushed clock, well away from the 0 it must fall
    // back to.
    Seconds(1.5f);
    ASSERT_GT(PushedTime(g), 0.9f);
    button->set_interactable(false);
    Step();
    EXPECT_FLOAT_EQ(PushedTime(g), 0);
    Seconds(2);
    EXPECT_FLOAT_EQ(PushedTime(g), 0) << "held";
    button->set_interactable(true);
    Step();
    // One step has to be enough to leave 0. Had the delay of 0.5 s started again, the pushed time
    // would still be 0 here.
    EXPECT_GT(PushedTime(g), 0) << "on again at once, the delay is not waited again";
    EXPECT_LT(PushedTime(g), 0.05f);
    // More than three times the TimeOff of 3 s, which would have switched off a one-shot glint.
    Seconds(10);
    EXPECT_TRUE(g->image->enabled()) << "a repeatable glint never switches off";
}

TEST_F(GlitterEffectTest, TheRecordedFrameCarriesTheAddedBandWhereThePictureIs) {
    AnimPropertyGlitter* g = MakeGlint(true, 3, 0);
    engine::RectTransform::Of(g->gameObject())->set_sizeDelta({200, 100});
    g->ownMaterial()->SetFloat("_Rotate", 0);  // upright, so its width is the band's
    // With no delay, a speed of 1 and an offset of 0.5, the centre is at -0.5 + 1 = 0.5.
    Seconds(1);                                // the centre is at the middle of the picture
    const engine::DrawItem* band = nullptr;
    const engine::DrawList& frame = engine::Renderer::Get()->frame();
    // Draw items carry the path of the object they came from, which is how the glint's own item is
    // told from the button's.
    for (const engine::DrawItem& it : frame.items())
        if (it.source == g->gameObject()->path()) band = &it;
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->material);
    EXPECT_GT(band->material->GetFloat("_Additive"), 0) << "added onto what is under it";
    EXPECT_TRUE(band->screenSpace);
    ASSERT_FALSE(band->indices.empty());
    float x0 = 1e9f, x1 = -1e9f;
    for (const engine::DrawVertex& v : band->vertices) x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
    EXPECT_LT(x1 - x0, 200 * 0.6f) << "a band, not the whole picture";
}

}  // namespace
}  // namespace uitest
