#include "platform/ui/ScrollRect.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// A vertical list: a 400 x 600 viewport at (100, 100) showing a 400 x 1600 content anchored to
// its top.
class ScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        Image* view = MakeImage("Scroll View", canvas->gameObject(), {100, 100, 400, 600});
        view->gameObject()->AddComponent<RectMask2D>();
        content = RectTransform::Of(GameObject::Create("Content", view->transform()));
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1600});
        for (int i = 0; i < 16; ++i)
            MakeImage("Row" + std::to_string(i), content->gameObject(), {0, 1500.0f - 100 * i, 400, 100});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p.y); });
        Frames();
    }
    float y() const { return content->anchoredPosition().y; }
    Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongAllowedAxes) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    Press({300, 300});
    MoveTo({300, 320});  // the drag starts here (past the threshold)
    MoveTo({320, 520});  // 200 up, 20 across (horizontal is off)
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-4);  // 200 of 1000 hidden pixels
    Release({320, 520});
    EXPECT_FALSE(scroll->dragging());
    EXPECT_FALSE(positions.empty());
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndSlowsDown) {
    Press({300, 300});
    for (int i = 1; i <= 5; ++i) MoveTo({300, 300.0f + 40 * i});
    Release({300, 500});
    const float atRelease = y();
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 500);
    Frames(10);
    EXPECT_GT(y(), atRelease);
    EXPECT_LT(scroll->velocity().y, v0);
    Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0);  // below 1 px/s it stops

    // Without inertia the content stops where it was let go.
    scroll->inertia = false;
    scroll->set_verticalNormalizedPosition(0.5f);
    const float start = y();
    Press({300, 300});
    MoveTo({300, 340});
    MoveTo({300, 380});
    Release({300, 380});
    const float let = y();
    EXPECT_FLOAT_EQ(let, start + 40);  // the drag starts at the second point
    Frames(5);
    EXPECT_FLOAT_EQ(y(), let);
}

TEST_F(ScrollRectTest, ElasticSpringsBackAndClampedStops) {
    // Pulled down past the top: the content follows with resistance, then springs back.
    Press({300, 500});
    MoveTo({300, 400});
    MoveTo({300, 300});
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -200);  // less than the 200 px pulled
    Release({300, 300});
    Frames(120);
    EXPECT_NEAR(y(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Press({300, 500});
    MoveTo({300, 400});
    MoveTo({300, 300});
    EXPECT_NEAR(y(), 0, 1e-3);
    Release({300, 300});
    // Far past the bottom: clamped at 1000 (content 1600 in a 600 view).
    Press({300, 200});
    MoveTo({300, 700});
    MoveTo({300, 1900});
    EXPECT_FLOAT_EQ(y(), 1000);
    Release({300, 1900});
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 1000);
    scroll->set_verticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 750);
    EXPECT_EQ(scroll->normalizedPosition().y, scroll->verticalNormalizedPosition());

    scroll->scrollSensitivity = 30;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    MoveTo({300, 300});
    InputFeed::Wheel(1);  // away from the user: toward the top
    Frames();
    EXPECT_FLOAT_EQ(y(), 720);
    InputFeed::Wheel(-2);
    Frames();
    EXPECT_FLOAT_EQ(y(), 780);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewportAreClippedAndNotHit) {
    scroll->set_verticalNormalizedPosition(0.5f);  // rows 5 to 10 in view
    Frames();
    auto* es = EventSystem::current();
    auto hits = es->RaycastAll({300, 650});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Row5");
    EXPECT_TRUE(es->RaycastAll({300, 750}).empty());  // Row4 is there, outside the mask
    // Rows wholly outside the mask are not drawn.
    int drawnRows = 0;
    for (const auto& it : Renderer::Get()->frame().items())
        if (it.source.find("/Row") != std::string::npos) ++drawnRows;
    EXPECT_EQ(drawnRows, 6);
    for (const auto& it : Renderer::Get()->frame().items()) {
        if (it.source.find("/Row") != std::string::npos) {
            EXPECT_EQ(it.clip.y, 100);
        }
    }
}

}  // namespace
