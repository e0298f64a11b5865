#include "platform/ui/RectTransform.h"

#include "platform/render/Camera.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

class RectTransformTest : public UiFixture {};

void ExpectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenInPixels) {
    Canvas* canvas = MakeCanvas();
    RectTransform* root = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRect(root->rect(), -540, -960, 1080, 1920);
    EXPECT_EQ(root->transform()->position(), Vector3(540, 960, 0));

    // A stretched child fills it; a centred one sits in the middle.
    RectTransform* full = RectTransform::Of(GameObject::Create("Full", root->transform()));
    full->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(full->screenRect(), 0, 0, 1080, 1920);
    RectTransform* box = RectTransform::Of(GameObject::Create("Box", root->transform()));
    box->set_sizeDelta({200, 100});
    ExpectRect(box->screenRect(), 440, 910, 200, 100);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsets) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Panel", canvas->gameObject(), {100, 200, 400, 300})->gameObject();
    RectTransform* rt = RectTransform::Of(GameObject::Create("Child", panel->transform()));
    // Top-right corner, pivot top-right, 20 px in from both edges.
    rt->Set({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {50, 40});
    ExpectRect(rt->screenRect(), 100 + 400 - 20 - 50, 200 + 300 - 20 - 40, 50, 40);
    EXPECT_EQ(rt->offsetMin(), Vector2(-70, -60));
    EXPECT_EQ(rt->offsetMax(), Vector2(-20, -20));

    // Stretch horizontally with insets through the offsets.
    rt->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30});
    rt->set_offsetMin({15, 10});
    rt->set_offsetMax({-25, 40});
    ExpectRect(rt->screenRect(), 115, 210, 360, 30);
    EXPECT_EQ(rt->sizeDelta(), Vector2(-40, 30));

    // Inset from an edge, as layout groups place their children.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 60);
    ExpectRect(rt->screenRect(), 115, 200 + 300 - 5 - 60, 360, 60);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

TEST_F(RectTransformTest, TransformAndAnchoredPositionStayOneObject) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Icon", canvas->gameObject(), {10, 20, 100, 100});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    // Screen-overlay world positions are pixels.
    EXPECT_EQ(rt->transform()->position(), Vector3(10, 20, 0));
    rt->transform()->set_position({300, 400, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(300, 400));
    rt->set_anchoredPosition({50, 60});
    EXPECT_EQ(rt->transform()->position(), Vector3(50, 60, 0));
    // Changing anchors keeps the anchored position (the object moves with the new anchor).
    rt->set_anchorMin({1, 1});
    rt->set_anchorMax({1, 1});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 60));
    EXPECT_EQ(rt->transform()->position(), Vector3(1080 + 50, 1920 + 60, 0));
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenAnchored) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->gameObject(), {0, 0, 400, 400});
    RectTransform* corner = RectTransform::Of(GameObject::Create("Corner", panel->transform()));
    corner->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    RectTransform* fill = RectTransform::Of(GameObject::Create("Fill", panel->transform()));
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* inner = RectTransform::Of(GameObject::Create("Inner", fill->transform()));
    inner->Set({1, 0}, {1, 0}, {1, 0}, {0, 0}, {5, 5});
    panel->set_sizeDelta({800, 600});
    ExpectRect(corner->screenRect(), 790, 590, 10, 10);
    ExpectRect(fill->screenRect(), 10, 10, 780, 580);
    ExpectRect(inner->screenRect(), 785, 10, 5, 5);
    EXPECT_EQ(corner->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas->gameObject(), {100, 100, 200, 200});
    RectTransform* b = MakeRect("B", canvas->gameObject(), {500, 500, 200, 200});
    RectTransform* item = MakeRect("Item", a->gameObject(), {10, 10, 20, 20});
    item->transform()->SetParent(b->transform(), true);
    ExpectRect(item->screenRect(), 110, 110, 20, 20);
    EXPECT_EQ(item->anchoredPosition(), Vector2(-390, -390));
}

// New rectangles do not make others recompute when they first find their parent; one that has
// already given its size (and so its children's) still does when it moves under a parent.
TEST_F(RectTransformTest, ARectangleMovedUnderItsFirstParentResizesItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->gameObject(), {0, 0, 400, 300});
    RectTransform* loose = RectTransform::Of(GameObject::Create("Loose"));
    loose->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* inner = RectTransform::Of(GameObject::Create("Inner", loose->transform()));
    inner->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    ExpectRect(inner->rect(), 10, 10, -20, -20);
    loose->transform()->SetParent(panel->transform(), false);
    ExpectRect(loose->rect(), -200, -150, 400, 300);
    ExpectRect(inner->rect(), -190, -140, 380, 280);
    // A row made under the panel takes the panel's size, and the panel's children keep theirs.
    RectTransform* row = RectTransform::Of(GameObject::Create("Row", panel->transform()));
    row->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -100});
    ExpectRect(row->rect(), -200, -100, 400, 200);
    ExpectRect(inner->rect(), -190, -140, 380, 280);
}

TEST_F(RectTransformTest, SceneDataBuildsACanvasTree) {
    ASSERT_TRUE(Instantiate("bar_canvas"));
    GameObject* bar = GameObject::Find("Canvas/Bar");
    ASSERT_TRUE(bar);
    auto* rt = RectTransform::Find(bar);
    ExpectRect(rt->screenRect(), 20, 1920 - 10 - 120, 1040, 120);
    auto* img = bar->GetComponent<Image>();
    EXPECT_EQ(img->type(), Image::Type::Filled);
    EXPECT_EQ(img->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<Canvas>()->sortingOrder, 3);

    // A copy of a live tree keeps the anchored layout.
    GameObject* copy = Instantiate(GameObject::Find("Canvas"));
    ASSERT_TRUE(copy);
    auto* rt2 = RectTransform::Find(copy->transform()->Find("Bar")->gameObject());
    ExpectRect(rt2->screenRect(), 20, 1920 - 10 - 120, 1040, 120);
}

TEST_F(RectTransformTest, ScaleFactorFollowsTheReferenceResolution) {
    Canvas* canvas = MakeCanvas();
    Screen::SetSize(540, 960);  // half the reference size
    canvas->UpdateRoot();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(canvas->rectTransform()->rect(), -540, -960, 1080, 1920);  // still 1080 units wide
    RectTransform* box = MakeRect("Box", canvas->gameObject(), {0, 0, 100, 100});
    ExpectRect(box->screenRect(), 0, 0, 50, 50);

    // A wider screen matched on height.
    Screen::SetSize(2160, 1920);
    canvas->matchWidthOrHeight = 1;
    canvas->UpdateRoot();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    canvas->UpdateRoot();
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5);

    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->set_scaleFactor(2);
    canvas->UpdateRoot();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

// What a canvas tells of its scale for a screen not shown yet is the scale it takes there.
TEST_F(RectTransformTest, ScaleFactorForAScreenIsTheOneTakenThere) {
    Canvas* canvas = MakeCanvas();
    struct Case {
        int w, h;
        Canvas::ScaleMode mode;
        float match, constant;
        Vector2 reference;
    };
    const Case cases[] = {
        {540, 960, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1, {1080, 1920}},
        {2160, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1, {1080, 1920}},
        {2160, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 7, 1, {1080, 1920}},  // past 1: height
        {720, 1280, Canvas::ScaleMode::ConstantPixelSize, 0, 3, {1080, 1920}},
        {720, 1280, Canvas::ScaleMode::ScaleWithScreenSize, 0, 2, {0, 1920}},  // no reference: as set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode));
        canvas->uiScaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        canvas->referenceResolution = c.reference;
        canvas->set_scaleFactor(c.constant);
        Screen::SetSize(c.w, c.h);
        const float told = canvas->ScaleFactorFor({static_cast<float>(c.w), static_cast<float>(c.h)});
        canvas->UpdateRoot();
        EXPECT_FLOAT_EQ(told, canvas->scaleFactor());
        EXPECT_GT(told, 0.0f);
    }
}

TEST_F(RectTransformTest, CameraCanvasMapsThroughTheCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 20 world units over 1920 pixels
    camGo->transform()->set_position({100, 50, -10});
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->UpdateRoot();
    RectTransform* box = MakeRect("Box", canvas->gameObject(), {0, 0, 192, 96});
    // Bottom-left of the screen, 192 x 96 pixels, in world units through the camera.
    Vector3 c[4];
    box->GetWorldCorners(c);
    const float wpp = 20.0f / 1920;
    EXPECT_NEAR(c[0].x, 100 - 540 * wpp, 1e-3);
    EXPECT_NEAR(c[0].y, 50 - 10, 1e-3);
    EXPECT_NEAR(c[2].x - c[0].x, 192 * wpp, 1e-4);
    ExpectRect(box->screenRect(), 0, 0, 192, 96);
    EXPECT_NEAR(canvas->WorldToScreen(c[2]).x, 192, 1e-2);
}

// Stretched children fill their parent wherever its pivot sits, built in code or from scene
// data, and keep filling it when the parent's pivot or size changes.
TEST_F(RectTransformTest, StretchedChildrenFillAPivotedParent) {
    Canvas* canvas = MakeCanvas();
    const Vector2 pivots[] = {{0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {1, 1}, {0, 0.5f}};
    for (const Vector2 piv : pivots) {
        SCOPED_TRACE(testing::Message() << "pivot " << piv.x << "," << piv.y);
        RectTransform* panel = RectTransform::Of(GameObject::Create("Panel", canvas->transform()));
        panel->Set({0.5f, 0.5f}, {0.5f, 0.5f}, piv, {0, 0}, {400, 200});
        RectTransform* fill = RectTransform::Of(GameObject::Create("Fill", panel->transform()));
        fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform* left = RectTransform::Of(GameObject::Create("Left", panel->transform()));
        left->Set({0, 0}, {0.5f, 1}, {0, 0.5f}, {10, 0}, {-20, -40});
        const float x = 540 - 400 * piv.x, y = 960 - 200 * piv.y;
        ExpectRect(panel->screenRect(), x, y, 400, 200);
        ExpectRect(fill->screenRect(), x, y, 400, 200);
        ExpectRect(left->screenRect(), x + 10, y + 20, 180, 160);
        panel->set_pivot({1 - piv.x, 1 - piv.y});
        const Rect moved = panel->screenRect();
        ExpectRect(fill->screenRect(), moved.x, moved.y, 400, 200);
        panel->set_sizeDelta({200, 100});
        const Rect resized = panel->screenRect();
        ExpectRect(fill->screenRect(), resized.x, resized.y, 200, 100);
        ExpectRect(left->screenRect(), resized.x + 10, resized.y + 20, 80, 60);
        Object::Destroy(panel->gameObject());
        Frames();
    }
    // The same tree from scene data: a top bar pivoted at its top edge, a half-width column in
    // it and a stretched text in a left-pivoted box of the column.
    ASSERT_TRUE(Instantiate("pivoted_panel"));
    GameObject* root = GameObject::Find("PivotCanvas");
    ASSERT_TRUE(root);
    auto rectOf = [&](const char* path) {
        return RectTransform::Find(root->transform()->Find(path)->gameObject());
    };
    ExpectRect(rectOf("Panel")->screenRect(), 0, 1720, 1080, 200);
    ExpectRect(rectOf("Panel/Fill")->screenRect(), 0, 1720, 1080, 200);
    ExpectRect(rectOf("Panel/Left")->screenRect(), 0, 1720, 540, 200);
    ExpectRect(rectOf("Panel/Left/Gold")->screenRect(), 15, 1765, 250, 110);
    ExpectRect(rectOf("Panel/Left/Gold/Value")->screenRect(), 15 + 66, 1765, 250 - 120, 110);
    Screen::SetSize(540, 960);
    Frames();
    ExpectRect(rectOf("Panel/Left/Gold/Value")->screenRect(), 7.5f + 33, 882.5f, 65, 55);
}

// An object's rectangle is found again after it is destroyed (pending or gone) and replaced,
// whether it went alone or with its object.
TEST_F(RectTransformTest, FindFollowsTheRectangleThroughDestroyAndReplace) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Box", canvas->transform());
    EXPECT_EQ(RectTransform::Find(go), nullptr);
    RectTransform* first = RectTransform::Of(go);
    ASSERT_TRUE(first);
    EXPECT_EQ(RectTransform::Find(go), first);
    EXPECT_EQ(RectTransform::Of(go), first);

    Object::Destroy(first);
    EXPECT_EQ(RectTransform::Find(go), nullptr);  // pending: no longer the object's rectangle
    RectTransform* second = go->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Find(go), second);
    Frames();  // the first is gone now
    EXPECT_EQ(RectTransform::Find(go), second);

    Object::DestroyImmediate(second);
    EXPECT_EQ(RectTransform::Find(go), nullptr);
    RectTransform* third = RectTransform::Of(go);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(RectTransform::Find(go), third);

    // Objects made and destroyed over and over never hand back a rectangle that went with them.
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("Temp", canvas->transform());
        RectTransform* rt = RectTransform::Of(g);
        EXPECT_EQ(RectTransform::Find(g), rt);
        Object::Destroy(g);
        Frames();
        GameObject* fresh = GameObject::Create("Fresh", canvas->transform());
        EXPECT_EQ(RectTransform::Find(fresh), nullptr);
        Object::DestroyImmediate(fresh);
    }
}

}  // namespace
