/*
 * Checks static helpers with tables of inputs and expected results, among them range mapping,
 * version ordering and text comparison. The child-removal test also needs a running engine,
 * because the removal takes effect only when a frame ends.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using rivertow::Utils;

TEST(Utils, RemapClampsToTheTargetRange) {
    struct Case {
        float aLow, aHigh, bLow, bHigh, v, want;
    };
    // A falling source range works by the same ratio: from 10 to 0, v = 2.5 gives (2.5 - 10) / (0
    // - 10) = 0.75.
    const Case cases[] = {
        {0, 0, 5, 9, 3, 5},      // empty source range: bLow
        {0, 10, 1, 0, 5, 0.5f},  // falling target range
        {0, 10, 0, 1, 20, 1},    // above: the high end
        {0, 10, 0, 1, -3, 0},    // below: the low end
        {10, 0, 0, 1, 2.5f, 0.75f}, {0, 3, 0, 0.9f, 1.5f, 0.45f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Utils::remap(c.aLow, c.aHigh, c.bLow, c.bHigh, c.v), c.want) << c.v;
}

TEST(Utils, CompareVersions) {
    struct Case {
        const char *a, *b;
        int want;
    };
    // Parts compare as numbers, so 1.2 comes before 1.10, and a missing part counts as 0. A beta
    // ranks below its release, and a beta suffix without a number equals beta0.
    const Case cases[] = {
        {"1.2", "1.10", -1},
        {"1.10", "1.2", 1},
        {"1.2-beta3", "1.2", -1},
        {"1.2", "1.2-beta3", 1},
        {"1.2-beta3", "1.2-beta1", 1},
        {"1.2-beta1", "1.2-beta3", -1},
        {"1.2-beta2", "1.2-beta2", 0},
        {"2", "2.0", 0},
        {"2.0.1", "2", 1},
        {"Build 3.4", "3.4", 0},
        {"1.3-beta1", "1.2", 1},
        {"1.2-betaX", "1.2-beta0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::CompareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
    // Unlike a beta suffix, a part of the version itself that is no number is an error.
    EXPECT_THROW(Utils::CompareVersions("1.x", "1.2"), std::invalid_argument);
}

TEST(Utils, IosCheckIsFalseOnThisSystem) {
    EXPECT_FALSE(Utils::isIos14_5());
}

TEST(Utils, ColorEquales) {
    // A difference of 0.005 in a channel still matches; 0.02 in alpha alone does not.
    EXPECT_TRUE(Utils::ColorEquales({0.5f, 0.5f, 0.5f, 1}, {0.505f, 0.495f, 0.5f, 0.999f}));
    EXPECT_FALSE(Utils::ColorEquales({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.98f}));
}

TEST(Utils, RemoveAllChildrenTakesEveryChild) {
    engine::Engine eng;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    for (int i = 0; i < 4; ++i) engine::GameObject::Create("Child", parent->transform());
    Utils::removeAllChildren(parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 4);  // deferred to the end of the frame
    eng.Frame(0.02f);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

}  // namespace

TEST(Utils, ConstantTimeEqualsComparesWholeTexts) {
    // The last row gives the length explicitly to keep the trailing NUL; a comparison that stopped
    // at the NUL would call the two texts equal.
    struct Case {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"RIVERTOW", "RIVERTOW", true},      {"", "", true},
        {"RIVERTOW", "RIVERTOx", false},     {"RIVERTOW", "RIVER", false},
        {"RIVER", "RIVERTOW", false},        {"A", "", false},
        {std::string("A\0", 2), "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rivertow::Utils::ConstantTimeEquals(c.a, c.b), c.equal) << c.a << "|" << c.b;
}
