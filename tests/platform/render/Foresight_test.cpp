// Pictures listed ahead of their drawing reach a backend that asked for them; headless, where
// nobody asks, a listing keeps nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/Renderer.h"

namespace rendertest {

TEST_F(RenderTest, ForeseenPicturesAreKeptOnlyForABackendThatAskedForThem) {
    Renderer* r = Renderer::Get();
    EXPECT_FALSE(r->foresight());
    r->Foresee({"a.svg", {10, 20}});
    r->Foresee(ForeseenText{"Ahoy", 30});
    EXPECT_TRUE(r->TakeForeseen().empty());
    EXPECT_TRUE(r->TakeForeseenTexts().empty());
    r->set_foresight(true);
    r->Foresee({"a.svg", {10, 20}});
    // No picture, or no size to make it at.
    r->Foresee({"", {10, 10}});
    r->Foresee({"b.svg", {0, 10}});
    r->Foresee({"c.svg", {std::nanf(""), 10}});
    r->Foresee({"d.svg", {INFINITY, 10}});
    const auto listed = r->TakeForeseen();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].texture, "a.svg");
    EXPECT_EQ(listed[0].size, Vector2(10, 20));
    EXPECT_TRUE(r->TakeForeseen().empty());
    r->Foresee(ForeseenText{"Ahoy", 30});
    r->Foresee(ForeseenText{"", 30});
    r->Foresee(ForeseenText{"Ahoy", 0});
    const auto texts = r->TakeForeseenTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Ahoy");
    r->Foresee({"a.svg", {10, 20}});
    r->Foresee(ForeseenText{"Ahoy", 30});
    r->set_foresight(false);
    EXPECT_TRUE(r->TakeForeseen().empty());
    EXPECT_TRUE(r->TakeForeseenTexts().empty());
}

}  // namespace rendertest
