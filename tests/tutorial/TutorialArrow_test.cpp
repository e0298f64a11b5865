// The arrow picks the pre-drawn sprite nearest to its own rotation.
#include "tutorial/TutorialArrow.h"

#include <gtest/gtest.h>

namespace {

using rivertow::TutorialArrow;

// Feeds a table of angles to NearestSprite and checks the returned index, with an empty list
// giving -1.
TEST(TutorialArrowTest, TheNearestAngleWinsWithoutWrapAroundAndTheEarlierOnATie) {
    const std::vector<TutorialArrow::ArrowSprite> sprites = {
        {0, nullptr}, {90, nullptr}, {180, nullptr}, {270, nullptr}};
    struct Case {
        float angle;
        int picked;
    };
    // 350 is 80 away from 270 but 350 away from 0, so index 3 wins; 45 ties and keeps index 0.
    const Case cases[] = {{10, 0}, {80, 1}, {45, 0}, {225, 2}, {350, 3}, {359.9f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TutorialArrow::NearestSprite(sprites, c.angle), c.picked) << c.angle;
    EXPECT_EQ(TutorialArrow::NearestSprite({}, 10), -1);
}

}  // namespace
