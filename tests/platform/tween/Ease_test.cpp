#include "platform/tween/Ease.h"

#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr Ease kStandard[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryStandardEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : kStandard) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Outside 0..1 and NaN read as the nearest end.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, std::nanf("")), 0.0f);
    }
}

TEST(Ease, InteriorValuesComeFromTweeny) {
    using E = tweeny::easing;
    for (float t : {0.1f, 0.37f, 0.5f, 0.81f}) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, t), E::quadraticOut.run(t, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutCubic, t), E::cubicInOut.run(t, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBounce, t), E::bounceOut.run(t, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutBack, t), E::backInOut.run(t, 0.0f, 1.0f));
    }
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBounce, 0.5f), 0.765625f);
    // Unset is the default ease, out-quad.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), 0.75f);
}

TEST(Ease, ShapesOfTheFamilies) {
    auto minMax = [](Ease e, float& lo, float& hi) {
        lo = 1e9f;
        hi = -1e9f;
        for (int i = 0; i <= 1000; ++i) {
            float v = Easing::Evaluate(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    float lo, hi;
    // Polynomial, sine, expo and circ eases stay within 0..1 and never go back.
    for (Ease e :
         {Ease::InSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuint, Ease::InExpo, Ease::OutCirc}) {
        float prev = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = Easing::Evaluate(e, i / 100.0f);
            EXPECT_GE(v, prev - 1e-6f) << Easing::Name(e);
            prev = v;
        }
    }
    minMax(Ease::OutBack, lo, hi);
    EXPECT_GT(hi, 1.05f);  // overshoots
    minMax(Ease::InBack, lo, hi);
    EXPECT_LT(lo, -0.05f);
    minMax(Ease::OutElastic, lo, hi);
    EXPECT_GT(hi, 1.1f);
    minMax(Ease::OutBounce, lo, hi);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f + 1e-6f);
}

// ---- the flash family (our own)

TEST(Ease, FlashEndsAtTheEndForOddCountsAndAtTheStartForEven) {
    for (auto* f : {&Easing::Flash, &Easing::InFlash, &Easing::OutFlash, &Easing::InOutFlash}) {
        EXPECT_EQ(f(0.0f, 3, 0), 0.0f);
        EXPECT_EQ(f(1.0f, 3, 0), 1.0f);
        EXPECT_EQ(f(1.0f, 1, 0), 1.0f);
        EXPECT_EQ(f(1.0f, 2, 0), 0.0f);
        EXPECT_EQ(f(1.0f, 4, 0.5f), 0.0f);
        EXPECT_EQ(f(1.0f, 5, -0.5f), 1.0f);
        EXPECT_EQ(f(0.0f, 5, -0.5f), 0.0f);
        // The boundaries between flashes: full height at the odd ones, back down at the even.
        EXPECT_FLOAT_EQ(f(1.0f / 3, 3, 0), 1.0f);
        EXPECT_NEAR(f(2.0f / 3, 3, 0), 0.0f, 1e-6f);
        EXPECT_EQ(f(-1.0f, 3, 0), 0.0f);
        EXPECT_EQ(f(2.0f, 3, 0), 1.0f);
    }
}

TEST(Ease, FlashShapesWithinOneFlash) {
    const float quarter = 1.0f / 12;  // a quarter of the first of three flashes
    const float mid = 1.0f / 6;
    EXPECT_FLOAT_EQ(Easing::Flash(mid, 3, 0), 0.5f);
    EXPECT_FLOAT_EQ(Easing::InFlash(mid, 3, 0), 0.25f);
    EXPECT_FLOAT_EQ(Easing::OutFlash(mid, 3, 0), 0.75f);
    EXPECT_FLOAT_EQ(Easing::InOutFlash(quarter, 3, 0), 0.125f);
    EXPECT_FLOAT_EQ(Easing::InOutFlash(mid, 3, 0), 0.5f);
    // On the way back down the same shapes run from 1 to 0.
    EXPECT_FLOAT_EQ(Easing::Flash(0.5f, 3, 0), 0.5f);
    EXPECT_FLOAT_EQ(Easing::InFlash(0.5f, 3, 0), 0.75f);
}

TEST(Ease, FlashPowerSettlesOrGrows) {
    // Three flashes, boundaries at 1/3 (nominal 1) and 2/3 (nominal 0).
    // Power 1: the flashes settle toward the final value 1; the trough at 2/3 rises to 1/3.
    EXPECT_FLOAT_EQ(Easing::Flash(1.0f / 3, 3, 1), 1.0f);
    EXPECT_NEAR(Easing::Flash(2.0f / 3, 3, 1), 2.0f / 3, 1e-5f);
    // Power -1: they grow toward full height; the first peak is only a third high.
    EXPECT_NEAR(Easing::Flash(1.0f / 3, 3, -1), 1.0f / 3, 1e-5f);
    EXPECT_NEAR(Easing::Flash(2.0f / 3, 3, -1), 0.0f, 1e-6f);
    // Power is clamped to -1..1.
    EXPECT_FLOAT_EQ(Easing::Flash(0.5f, 3, 7), Easing::Flash(0.5f, 3, 1));
}

TEST(Ease, FlashIsContinuousAndCountsRound) {
    for (int n : {1, 2, 3, 6}) {
        for (int j = 1; j < n; ++j) {
            const float b = static_cast<float>(j) / n;
            EXPECT_NEAR(Easing::OutFlash(b - 1e-4f, n, 0.4f), Easing::OutFlash(b + 1e-4f, n, 0.4f), 2e-3f);
        }
    }
    EXPECT_FLOAT_EQ(Easing::Flash(0.4f, 2.6f, 0), Easing::Flash(0.4f, 3, 0));
    // Fewer than one flash is one: a plain ramp.
    EXPECT_FLOAT_EQ(Easing::Flash(0.4f, 0, 0), 0.4f);
    EXPECT_FLOAT_EQ(Easing::Flash(0.4f, std::nanf(""), 0), 0.4f);
    // Evaluate dispatches with the parameters; the default is three flashes at power 0.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InFlash, 0.3f, 4, 0.5f), Easing::InFlash(0.3f, 4, 0.5f));
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 1.0f / 3), 1.0f);
}

// ---- names and scene data

TEST(Ease, NamesRoundTripAndParseIgnoringCase) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        Ease e = static_cast<Ease>(i), back = Ease::Unset;
        ASSERT_TRUE(Easing::Parse(Easing::Name(e), back));
        EXPECT_EQ(back, e);
    }
    Ease e{};
    EXPECT_TRUE(Easing::Parse("outcubic", e));
    EXPECT_EQ(e, Ease::OutCubic);
    EXPECT_FALSE(Easing::Parse("OutCubicish", e));
}

TEST(Ease, ReadsFromSceneDataByNameOrNumber) {
    struct Holder {
        Ease a = Ease::Linear, b = Ease::Linear, c = Ease::Linear;
        void Reflect(FieldVisitor& v) { v.field("a", a).field("b", b).field("c", c); }
    } h;
    Json j = Json::parse(R"({"a": "inoutflash", "b": 9, "c": "Wobbly"})");
    LoadContext ctx;
    FieldVisitor v(true, j, ctx);
    h.Reflect(v);
    EXPECT_EQ(h.a, Ease::InOutFlash);
    EXPECT_EQ(h.b, Ease::OutCubic);
    EXPECT_EQ(h.c, Ease::Linear);  // unknown name: an error, the default stays
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("Wobbly"), std::string::npos);

    Json bad = Json::parse(R"({"a": 99, "b": true})");
    LoadContext ctx2;
    FieldVisitor v2(true, bad, ctx2);
    h.Reflect(v2);
    EXPECT_EQ(ctx2.errors.size(), 2u);

    Json out = Json::object();
    FieldVisitor w(false, out, ctx);
    h.Reflect(w);
    EXPECT_EQ(out["a"], "InOutFlash");
}

}  // namespace
}  // namespace engine
