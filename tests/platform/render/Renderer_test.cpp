// The headless draw recording: what is visible, where, in which order, and with which
// parameters; placeholders for missing sprites; sorting layers from data.
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"
#include "platform/render/SpriteRenderer.h"

namespace rendertest {

namespace {
SpriteRenderer* makeSprite(const std::string& name, const std::string& sprite, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->set_sprite(sprite);
    return sr;
}
void expectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST_F(RenderTest, RecordsOnlyActiveEnabledDrawablesInCreationOrder) {
    makeSprite("A", "box");
    SpriteRenderer* b = makeSprite("B", "box");
    SpriteRenderer* c = makeSprite("C", "box");
    makeSprite("D", "box");
    b->set_enabled(false);
    c->gameObject()->SetActive(false);
    GameObject::Create("NoSprite")->AddComponent<SpriteRenderer>();  // no sprite: draws nothing
    eng->Frame(1.0f / 60);

    ASSERT_EQ(frame().items().size(), 2u);
    EXPECT_EQ(frame().items()[0].source, "A");
    EXPECT_EQ(frame().items()[1].source, "D");

    // Re-enabling shows it again in its creation slot; a destroyed one leaves the list.
    b->set_enabled(true);
    Object::Destroy(GameObject::Find("A"));
    eng->Frame(1.0f / 60);
    ASSERT_EQ(frame().items().size(), 2u);
    EXPECT_EQ(frame().items()[0].source, "B");
    EXPECT_EQ(frame().items()[1].source, "D");
}

// With the record off (a headless run nobody reads), frames record nothing; a record asked for
// by hand shows the state the last frame left, as the draw phase would have.
TEST_F(RenderTest, RecordingOffSkipsTheDrawPhaseButAFrameCanStillBeAskedFor) {
    SpriteRenderer* a = makeSprite("A", "box", {1, 2, 0});
    Renderer* r = Renderer::Get();
    eng->Frame(1.0f / 60);
    ASSERT_EQ(frame().items().size(), 1u);
    const std::int64_t drawn = r->framesDrawn();
    r->set_recording(false);
    EXPECT_TRUE(frame().items().empty());
    a->transform()->set_position({3, 4, 0});
    eng->Frame(1.0f / 60);
    eng->Frame(1.0f / 60);
    EXPECT_TRUE(frame().items().empty());
    EXPECT_EQ(r->framesDrawn(), drawn);
    r->DrawFrame();
    ASSERT_EQ(frame().items().size(), 1u);
    EXPECT_EQ(frame().items()[0].source, "A");
    r->set_recording(true);
    makeSprite("B", "box");
    eng->Frame(1.0f / 60);
    EXPECT_EQ(frame().items().size(), 2u);
}

TEST_F(RenderTest, SpriteQuadFollowsPivotScaleRotationAndParent) {
    // box: 64 px at 64 px per unit = 1 x 1 world units, pivot in the middle.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->set_position({10, 0, 0});
    parent->transform()->set_localScale({2, 2, 1});
    SpriteRenderer* sr = makeSprite("Child", "box");
    sr->transform()->SetParent(parent->transform(), false);
    sr->transform()->set_localPosition({1, 0, 0});
    sr->transform()->set_localAngle(90);
    eng->Frame(1.0f / 60);

    auto items = itemsOf("Parent/Child");
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& q = *items[0];
    EXPECT_EQ(q.texture, "box.png");
    EXPECT_FALSE(q.placeholder);
    ASSERT_EQ(q.vertices.size(), 4u);
    // Centre at parent (10, 0) + scale 2 * (1, 0) = (12, 0); 2 x 2 world units, turned 90 degrees.
    expectNear(q.vertices[0].pos, {13, -1});  // local bottom-left (-1, -1) turned
    expectNear(q.vertices[2].pos, {11, 1});   // local top-right (1, 1) turned
    expectNear(q.vertices[0].uv, {0, 1});
    expectNear(q.vertices[2].uv, {1, 0});
    EXPECT_EQ(q.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(RenderTest, DrawOrderTable) {
    // Values of the fixture's layers: Back -1, Default 0, Ships 1, Front 2.
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    const Case cases[] = {
        {"front", "Front", 0, 0},       {"ships_far", "Ships", 0, 5}, {"ships_near", "Ships", 0, -5},
        {"ships_top", "Ships", 3, 9},   {"back", "Back", 100, 0},     {"default_b", "Default", 0, 0},
        {"default_a", "Default", 0, 0},
    };
    for (const Case& c : cases) {
        SpriteRenderer* sr = makeSprite(c.name, "box", {0, 0, c.z});
        sr->sortingLayerName = c.layer;
        sr->sortingOrder = c.order;
    }
    // A screen item always comes after the world.
    class Overlay : public Drawable {
      public:
        void Submit(DrawList& l) override {
            DrawItem it = DrawList::ScreenRect({0, 0, 10, 10}, "", Color::white());
            it.sortingLayer = -5;
            it.source = "overlay";
            l.Add(std::move(it));
        }
    };
    GameObject::Create("overlay")->AddComponent<Overlay>();
    eng->Frame(1.0f / 60);

    std::vector<std::string> order;
    for (const DrawItem* it : frame().Sorted()) order.push_back(it->source);
    EXPECT_EQ(order, (std::vector<std::string>{"back", "default_b", "default_a", "ships_far", "ships_near",
                                               "ships_top", "front", "overlay"}));
}

TEST_F(RenderTest, SortingLayersComeFromDataAndUnknownNamesLogOnce) {
    EXPECT_EQ(SortingLayers::ValueOf("Back"), -1);
    EXPECT_EQ(SortingLayers::ValueOf("Default"), 0);
    EXPECT_EQ(SortingLayers::ValueOf("Front"), 2);
    SpriteRenderer* sr = makeSprite("S", "box");
    sr->sortingLayerName = "Nowhere";
    eng->Frame(1.0f / 60);
    eng->Frame(1.0f / 60);
    EXPECT_EQ(frame().items()[0].sortingLayer, 0);
    EXPECT_EQ(logCount("unknown sorting layer \"Nowhere\""), 1);
    // A renamed layer is picked up without a restart.
    sr->sortingLayerName = "Front";
    eng->Frame(1.0f / 60);
    EXPECT_EQ(frame().items()[0].sortingLayer, 2);
}

TEST_F(RenderTest, MissingImageDrawsPlaceholderOfItsSizeAndLogsOnce) {
    // "ghost" is indexed as 100 x 50 px at 50 px per unit (2 x 1 units) but its file is missing.
    makeSprite("G1", "ghost");
    makeSprite("G2", "ghost", {5, 0, 0});
    SpriteRenderer* unknown = makeSprite("U", "no_such_sprite");
    unknown->set_color(Color(0.5f, 0.5f, 0.5f, 1));
    for (int i = 0; i < 3; ++i) eng->Frame(1.0f / 60);

    auto g = itemsOf("G1");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_TRUE(g[0]->placeholder);
    EXPECT_EQ(g[0]->texture, "");
    expectNear(g[0]->vertices[0].pos, {-1, -0.5f});
    expectNear(g[0]->vertices[2].pos, {1, 0.5f});
    EXPECT_EQ(g[0]->vertices[0].color, Color(1, 0, 0, 1));  // its placeholder colour
    EXPECT_EQ(logCount("image of \"ghost\""), 1);

    auto u = itemsOf("U");
    ASSERT_EQ(u.size(), 1u);
    EXPECT_TRUE(u[0]->placeholder);
    // Unknown ids are 100 x 100 px at 100 px per unit.
    expectNear(u[0]->vertices[2].pos - u[0]->vertices[0].pos, {1, 1});
    EXPECT_EQ(logCount("unknown sprite \"no_such_sprite\""), 1);
}

TEST_F(RenderTest, FlipMirrorsAboutThePivot) {
    SpriteRenderer* sr = makeSprite("F", "tile");  // pivot bottom-left: spans (0,0)..(1,1)
    sr->flipX = true;
    eng->Frame(1.0f / 60);
    const DrawItem& q = frame().items()[0];
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : q.vertices) minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
    EXPECT_NEAR(minX, -1, 1e-5f);
    EXPECT_NEAR(maxX, 0, 1e-5f);
    // The image's left edge (u = 0) is now on the right.
    for (const auto& v : q.vertices) EXPECT_NEAR(v.pos.x, -v.uv.x, 1e-5f);
}

TEST_F(RenderTest, TiledAndSlicedDrawModes) {
    SpriteRenderer* tiled = makeSprite("T", "tile");
    tiled->drawMode = SpriteDrawMode::Tiled;
    tiled->size = {2.5f, 1};
    SpriteRenderer* sliced = makeSprite("S", "framed");  // 16 px borders = 0.25 units
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->size = {3, 2};
    eng->Frame(1.0f / 60);

    const DrawItem& t = *itemsOf("T")[0];
    ASSERT_EQ(t.vertices.size(), 12u);  // three tiles
    // The last tile is cut at half its width, and so is its texture.
    expectNear(t.vertices[8].pos, {2, 0});
    expectNear(t.vertices[9].pos, {2.5f, 0});
    EXPECT_NEAR(t.vertices[9].uv.x, 0.5f, 1e-5f);

    const DrawItem& s = *itemsOf("S")[0];
    ASSERT_EQ(s.vertices.size(), 36u);  // nine patches
    // The corner patch keeps the border size; the middle stretches.
    expectNear(s.vertices[0].pos, {-1.5f, -1});
    expectNear(s.vertices[2].pos, {-1.25f, -0.75f});
    EXPECT_NEAR(s.vertices[2].uv.x, 0.25f, 1e-5f);
}

TEST_F(RenderTest, FrameKeepsWorldCoordinatesAndTheCameraPose) {
    GameObject* cam = GameObject::Create("Cam");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({3, 4, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 6;
    c->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    makeSprite("S", "box", {3, 4, 0});
    eng->Frame(1.0f / 60);

    const FrameCamera& fc = frame().camera;
    EXPECT_TRUE(fc.valid);
    EXPECT_EQ(fc.position, Vector3(3, 4, -10));
    EXPECT_FLOAT_EQ(fc.orthographicSize, 6);
    EXPECT_FLOAT_EQ(fc.aspect, 1080.0f / 1920.0f);
    EXPECT_EQ(fc.background, Color(0.1f, 0.2f, 0.3f, 1));
    // The sprite is recorded in world units; the pose maps it to the screen centre.
    expectNear(frame().items()[0].vertices[0].pos, {2.5f, 3.5f});
    expectNear(fc.WorldToScreen({3, 4}), {540, 960}, 1e-3f);
    EXPECT_NEAR(fc.pixelsPerUnit(), 160, 1e-3f);

    EXPECT_FALSE(fc.hasSkybox);
    auto* sky = cam->AddComponent<Skybox>();
    sky->material = Material::Create("Sky");
    sky->material->SetColor("_TopColor", Color::blue());
    sky->material->SetColor("_BottomColor", Color::white());
    eng->Frame(1.0f / 60);
    EXPECT_TRUE(frame().camera.hasSkybox);
    EXPECT_EQ(frame().camera.skyTop, Color::blue());
    EXPECT_EQ(frame().camera.skyBottom, Color::white());

    // Without a camera the frame says so.
    Object::Destroy(cam);
    eng->Frame(1.0f / 60);
    EXPECT_FALSE(frame().camera.valid);
}

}  // namespace rendertest

namespace rendertest {

// Whatever order pieces go in (a whole tree at once, the latest first, one long made, one
// never listed), the list keeps the rest in creation order.
TEST(CreationListTest, RemovalsInAnyOrderLeaveTheRestInCreationOrder) {
    struct Case {
        const char* what;
        std::vector<int> removed;  // indices into eight listed items; 9 was never listed
    } cases[] = {
        {"in creation order", {0, 1, 2, 3}},
        {"latest first", {7, 6, 5}},
        {"a tree: children, then its own", {5, 6, 7, 4}},
        {"far apart", {7, 0, 3}},
        {"first and last", {0, 7}},
        {"one never listed", {9, 2}},
        {"all of them", {3, 4, 2, 5, 1, 6, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int items[10] = {};
        CreationList<int> list;
        for (int i = 0; i < 8; ++i) list.Add(&items[i]);
        std::vector<int*> left;
        for (int i = 0; i < 8; ++i)
            if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
                left.push_back(&items[i]);
        for (int i : c.removed) list.Remove(&items[i]);
        std::vector<int*> seen;
        list.ForEach([&](int* p) { seen.push_back(p); });
        EXPECT_EQ(seen, left);
        // Closed up, the list still finds what goes next.
        if (!left.empty()) {
            list.Remove(left.back());
            left.pop_back();
            seen.clear();
            list.ForEach([&](int* p) { seen.push_back(p); });
            EXPECT_EQ(seen, left);
        }
    }
}

}  // namespace rendertest
