/*
 * Compares curve values with Hermite results worked out by hand, then checks that the key list
 * stays ordered and that curves survive scene data. Reading goes through one helper that reflects
 * a holder with a recognisable default curve, so a rejected input shows up twice: as an entry in
 * the LoadContext and as the default still in place. The round trip at the end calls FieldIO
 * directly.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    AnimationCurve one({Keyframe(2, 7)});
    EXPECT_EQ(one.Evaluate(-10), 7.0f);
    EXPECT_EQ(one.Evaluate(2), 7.0f);
    EXPECT_EQ(one.Evaluate(10), 7.0f);
}

TEST(AnimationCurve, HermiteSegmentsAndClampingOutsideTheKeys) {
    // Flat tangents: the smooth step.
    AnimationCurve smooth({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
    // With flat tangents and a start value of 0 only h01 is left: 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // An out tangent of 2 bends the first half up: h10 * dt * 2 + h01 = 0.125 * 2 + 0.5.
    AnimationCurve bent({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)});
    EXPECT_FLOAT_EQ(bent.Evaluate(0.5f), 0.75f);
    // Segment lengths other than 1 scale the tangents.
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 15.0f);
    // The midpoint alone would not show a missing length factor, since the two equal tangents
    // cancel out there. A quarter of the way along they do not: 8.4375 + 1.40625 + 3.125 - 0.46875
    // = 12.5.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-4), 10.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(99), 20.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.0f);
    // Three keys: each segment on its own.
    AnimationCurve bump({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent cannot go through the Hermite sum, which would give infinity or NaN; the
    // segment holds its left value right up to the next key's time.
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStaySorted) {
    AnimationCurve c({Keyframe(1, 10), Keyframe(0, 0)});
    EXPECT_EQ(c[0].time, 0.0f);
    // The result is the index the key lands on: 0.5 goes between 0 and 1.
    EXPECT_EQ(c.AddKey(0.5f, 3), 1);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.endTime(), 1.0f);
    c.RemoveKey(1);
    c.RemoveKey(17);  // out of range: nothing
    EXPECT_EQ(c.length(), 2);
}

AnimationCurve Read(const char* text, LoadContext& ctx) {
    struct Holder {
        AnimationCurve curve = AnimationCurve::Constant(0, 1, 42);
        void Reflect(FieldVisitor& v) { v.field("curve", curve); }
    } h;
    Json j = Json::parse(text);
    FieldVisitor v(true, j, ctx);
    h.Reflect(v);
    return h.curve;
}

TEST(AnimationCurve, ReadsTheLongAndTheShortForm) {
    LoadContext ctx;
    AnimationCurve full =
        Read(R"({"curve": {"keys": [{"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
                                                       {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}]}})",
             ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_FLOAT_EQ(full.Evaluate(0.5f), 0.75f);

    // Left-out tangents follow the neighbours: two keys make a straight line.
    AnimationCurve line = Read(R"({"curve": [[0, 0], [2, 4]]})", ctx);
    // Flat tangents would give 0.15625 * 4 = 0.625 here instead of 1.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    AnimationCurve mixed = Read(R"({"curve": [[0, 0, 0, 0], {"time": 1, "value": 1}]})", ctx);
    // Only left-out tangents are computed, here (1 - 0) / (1 - 0) = 1; the explicit 0 of the first
    // key stays.
    EXPECT_FLOAT_EQ(mixed.keys()[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(mixed.keys()[0].outTangent, 0.0f);
    EXPECT_TRUE(ctx.errors.empty());
}

TEST(AnimationCurve, BadCurveDataIsAnErrorAndKeepsTheDefault) {
    for (const char* bad : {R"({"curve": 3})", R"({"curve": [[0]]})", R"({"curve": [{"time": 0}]})",
                            R"({"curve": [["a", 1]]})", R"({"curve": {"points": []}})"}) {
        // A fresh context per input, so that the count below is the errors of this input alone.
        LoadContext ctx;
        AnimationCurve c = Read(bad, ctx);
        EXPECT_EQ(ctx.errors.size(), 1u) << bad;
        EXPECT_EQ(c.Evaluate(0.5f), 42.0f) << bad;
    }
}

TEST(AnimationCurve, WritesWhatItReads) {
    AnimationCurve c({Keyframe(0, 1, 0.5f, -2), Keyframe(0.75f, 3, 1, 4)});
    LoadContext ctx;
    Json j = FieldIO<AnimationCurve>::write(c, ctx);
    AnimationCurve back;
    FieldIO<AnimationCurve>::read(j, back, ctx, "curve");
    EXPECT_EQ(back, c);
}

}  // namespace
}  // namespace engine
