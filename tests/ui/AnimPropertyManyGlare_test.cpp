// The loop effects around prizes and offers: glares that pop up again and again with fresh
// draws, rays that breathe on their own clocks; both paused by a disable and played on by the
// next enable, and neither moves the game's random stream.
#include "ui/AnimPropertyManyGlare.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/Random.h"
#include "platform/ui/Image.h"
#include "support/WindowsRig.h"
#include "ui/AnimPropertyCaptainOffer.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyCaptainOffer;
using rivertow::AnimPropertyManyGlare;

// Runs two looping effects on bare images: glares with an outline, and a set of rays. MakeGlares()
// and the ray test both build on an inactive object and activate it at the end, so the loops start
// with their data complete. The tests sample every frame for extremes and for new runs, or disable
// the object for a while and compare the values before and after. The game's random state is
// compared around the draws, because the effects must leave it as it was.
class LoopEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
    }
    engine::Image* Piece(const char* name, engine::GameObject* parent) {
        auto* img = engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Image>();
        // Starts transparent, so any alpha seen later was put there by the effect.
        img->set_color({1, 1, 1, 0});
        return img;
    }
    AnimPropertyManyGlare* MakeGlares() {
        auto* go = engine::GameObject::Create("Glares");
        go->SetActive(false);
        auto* fx = go->AddComponent<AnimPropertyManyGlare>();
        fx->Contour = Piece("Contour", go);
        fx->ContourFade = 0.6f;
        for (int i = 0; i < 2; ++i) {
            AnimPropertyManyGlare::Glare g;
            g.GlareImage = Piece(i ? "G1" : "G0", go);
            g.PosOne = {-40, 30};
            g.RotatePosOne = 15;
            g.PosTwo = {50, -20};
            g.RotatePosTwo = -30;
            fx->m_Glare.push_back(g);
        }
        go->SetActive(true);
        return fx;
    }
};

TEST_F(LoopEffectTest, GlaresRunAgainAndAgainFromTheirTwoPlacesWithFreshDraws) {
    AnimPropertyManyGlare* fx = MakeGlares();
    const engine::Random::State before = engine::Random::state();
    engine::Transform* g0 = fx->m_Glare[0].GlareImage->transform();
    std::set<std::pair<int, int>> places;
    int runs = 0;
    // glareRuns() gives the sequence now playing for each glare. A handle that differs from the
    // remembered one means that a new run has begun.
    engine::Sequence last = fx->glareRuns()[0];
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        const engine::Vector3 p = g0->localPosition();
        // Whole numbers make usable set keys, and both presets are whole, so the cast loses
        // nothing where a glare sits exactly on its place.
        places.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
        if (!(fx->glareRuns()[0] == last)) {
            ++runs;
            last = fx->glareRuns()[0];
        }
        EXPECT_LE(g0->localScale().x, 1 + 1e-4f);
    }
    // 40 s are played at 60 frames a second. With runs of at most 4 s about ten fit in, and 8
    // leaves room for the first and the last one.
    EXPECT_GE(runs, 8) << "a run lasts at most TimeDelay + TimeAnim = 4 s";
    EXPECT_TRUE(places.count({-40, 30}) && places.count({50, -20})) << "both places come up";
    EXPECT_TRUE(engine::Random::state() == before) << "the game's stream is left alone";
    EXPECT_GT(fx->Contour->color().a, 0) << "the outline breathes on";
}

TEST_F(LoopEffectTest, ADisablePausesGlaresAndOutlineAndTheNextEnablePlaysOn) {
    AnimPropertyManyGlare* fx = MakeGlares();
    Seconds(3);
    const float contour = fx->Contour->color().a;
    // The outline must be part way, above 0 and below its fade of 0.6, or the comparison after the
    // pause could not tell held from finished or reset.
    ASSERT_GT(contour, 0);
    EXPECT_LT(contour, 0.6f);
    engine::Transform* g0 = fx->m_Glare[0].GlareImage->transform();
    const engine::Sequence run = fx->glareRuns()[0];
    const engine::Vector3 scale = g0->localScale();
    fx->gameObject()->SetActive(false);
    // These 5 s must not count. If the loops ran on while disabled, the alpha and scale would have
    // moved by the next enable.
    Seconds(5);
    fx->gameObject()->SetActive(true);
    // Read straight after the enable with no step between, so the values are the held ones and not
    // the first frame of further play.
    EXPECT_FLOAT_EQ(fx->Contour->color().a, contour) << "held where it was";
    EXPECT_TRUE(fx->glareRuns()[0] == run) << "the same run, not a new one";
    EXPECT_FLOAT_EQ(g0->localScale().x, scale.x);
    Seconds(7);
    EXPECT_NEAR(fx->Contour->color().a, 0.6f, 0.02f) << "10 s of play in all: the outline is at its fade";
}

TEST_F(LoopEffectTest, RaysBreatheBackAndForthOnTheirOwnClocksAndPauseWithTheirObject) {
    auto* go = engine::GameObject::Create("Rays");
    go->SetActive(false);
    auto* fx = go->AddComponent<AnimPropertyCaptainOffer>();
    for (int i = 0; i < 3; ++i) {
        rivertow::CORaysData r;
        r.Image = Piece("Ray", go);
        // Periods of 1, 2 and 3 give every ray its own clock; the checks on movement follow the
        // first and fastest.
        r.TimeAnim = 1 + i;
        r.Fade = 0.8f;
        r.Scale = {1.5f, 2, 1};
        r.Rotate = {0, 0, 30};
        fx->m_RaysData.push_back(r);
    }
    const engine::Random::State before = engine::Random::state();
    go->SetActive(true);
    EXPECT_TRUE(engine::Random::state() == before) << "the drawn durations leave the game's stream alone";
    ASSERT_EQ(fx->Seq.size(), 3u);
    float maxFade = 0, maxScaleY = 0, maxTurn = 0;
    bool cameBack = false;
    engine::Image* first = fx->m_RaysData[0].Image.get();
    // Four seconds give the first ray time to go out and come back. The peaks are gathered over
    // the frames, since the moment of each peak depends on a drawn duration.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        maxFade = std::max(maxFade, first->color().a);
        maxScaleY = std::max(maxScaleY, first->transform()->localScale().y);
        maxTurn = std::max(maxTurn, first->transform()->localEulerAngles().z);
        // Requires the peak first: alpha is also near 0 at the start, which would otherwise pass
        // for a return.
        if (maxFade > 0.79f && first->color().a < 0.05f) cameBack = true;
        for (const rivertow::CORaysData& r : fx->m_RaysData) EXPECT_LE(r.Image->color().a, 0.8f + 1e-4f);
    }
    EXPECT_NEAR(maxFade, 0.8f, 0.01f);
    EXPECT_NEAR(maxScaleY, 2, 0.02f);
    EXPECT_NEAR(maxTurn, 30, 0.5f);
    EXPECT_TRUE(cameBack) << "and back: it loops back and forth";

    const float a = first->color().a;
    go->SetActive(false);
    Seconds(2);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(first->color().a, a) << "held where it was";
}

}  // namespace
}  // namespace uitest
