/*
 * Checks what image graphics hand to the renderer: fill shapes, sliced sprites, placeholder
 * colours, materials, custom meshes and draw order. A test changes a graphic, item() runs frames
 * and looks up the draw item by its source path, and Area() and Bounds() reduce the mesh to a few
 * numbers. SetUp makes one image of 200 x 100 at (100, 200), so a full cover has an area of 20000.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// Sums half the absolute cross product of each triangle, so the winding does not matter, but
// overlapping triangles count twice. A 200 x 100 quad cut along its diagonal gives 10000 + 10000.
float Area(const DrawItem& it) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < it.indices.size(); i += 3) {
        Vector2 p = it.vertices[it.indices[i]].pos, q = it.vertices[it.indices[i + 1]].pos,
                r = it.vertices[it.indices[i + 2]].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}

// Takes in every vertex, even one that no triangle uses. With no vertices at all the width and
// height come out negative.
Rect Bounds(const DrawItem& it) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : it.vertices) {
        x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class ImageTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        image = MakeImage("Img", canvas->gameObject(), {100, 200, 200, 100});
    }
    // Frames run first so that pending changes reach the draw items. Gives the first item with
    // that source, or null when the object drew nothing. The pointer leads into the renderer's own
    // list, so fetch it again after each change.
    const DrawItem* item(const std::string& source = "Canvas/Img") {
        Frames();
        for (const auto& it : Renderer::Get()->frame().items())
            if (it.source == source) return &it;
        return nullptr;
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageTest, SimpleQuadInScreenPixels) {
    image->set_color({1, 0.5f, 0, 1});
    const DrawItem* it = item();
    ASSERT_TRUE(it);
    EXPECT_TRUE(it->screenSpace);
    Rect b = Bounds(*it);
    EXPECT_FLOAT_EQ(b.x, 100);
    EXPECT_FLOAT_EQ(b.y, 200);
    EXPECT_FLOAT_EQ(b.width, 200);
    EXPECT_FLOAT_EQ(b.height, 100);
    EXPECT_FLOAT_EQ(Area(*it), 20000);
    EXPECT_EQ(it->vertices[0].color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(it->texture, "");

    // Rotation and scale of the object are drawn.
    image->transform()->set_localScale({0.5f, 0.5f, 1});
    // The quarter turn swaps the sides: 200 x 100 at half scale is 100 x 50, seen as 50 wide and
    // 100 high.
    image->transform()->set_localAngle(90);
    it = item();
    EXPECT_NEAR(Area(*it), 5000, 1e-2);
    b = Bounds(*it);
    EXPECT_NEAR(b.width, 50, 1e-3);
    EXPECT_NEAR(b.height, 100, 1e-3);
}

// One fill setting and the mesh it must give. The test compares the bounds of every row, the
// radial ones included.
struct FillCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Rect bounds;  // as fractions of the rectangle, for the linear fills
};

TEST_F(ImageTest, FillsCoverTheirShare) {
    // The y axis points up, so a vertical fill from origin 0 grows from the bottom edge. Area and
    // bounds are both needed: the Radial90 row covers half the area while its bounds are still the
    // whole rectangle, which a linear half fill could not give.
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, 0, true, 0.4f, 0.4f, {0, 0, 1, 0.4f}},
        {Image::FillMethod::Vertical, 1, true, 0.4f, 0.4f, {0, 0.6f, 1, 0.4f}},
        {Image::FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},  // bottom, clockwise: the left
                                                                               // half
        {Image::FillMethod::Radial360, 0, false, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},  // anticlockwise: the right
                                                                                   // half
        {Image::FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},  // top, clockwise
        {Image::FillMethod::Radial360, 0, true, 1, 1, {0, 0, 1, 1}},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0, 0, 1, 1}},
    };
    image->set_type(Image::Type::Filled);
    for (const auto& c : cases) {
        // Packs the row into one number for the failure message: origin 2 and clockwise add 21 to
        // a hundred times the method.
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + (c.clockwise ? 1 : 0));
        image->set_fillMethod(c.method);
        image->set_fillOrigin(c.origin);
        image->set_fillClockwise(c.clockwise);
        image->set_fillAmount(c.amount);
        const DrawItem* it = item();
        ASSERT_TRUE(it);
        EXPECT_NEAR(Area(*it), 20000 * c.areaFraction, 1.0f);
        Rect b = Bounds(*it);
        // Fractions become pixels here. The horizontal fill from origin 1 with amount 0.25 starts
        // at 100 + 200 * 0.75 = 250 and is 50 wide.
        EXPECT_NEAR(b.x, 100 + 200 * c.bounds.x, 1e-2);
        EXPECT_NEAR(b.y, 200 + 100 * c.bounds.y, 1e-2);
        EXPECT_NEAR(b.width, 200 * c.bounds.width, 1e-2);
        EXPECT_NEAR(b.height, 100 * c.bounds.height, 1e-2);
    }
    image->set_fillAmount(0);
    EXPECT_EQ(item(), nullptr);  // nothing to draw
    // Amounts above 1 are clamped when set, so the getter gives 1 back, not 3.
    image->set_fillAmount(3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

TEST_F(ImageTest, SpritesSlicesAndPlaceholders) {
    image->set_sprite("panel");  // 90 x 90 with 30 px borders, no image file
    image->set_type(Image::Type::Sliced);
    const DrawItem* it = item();
    ASSERT_TRUE(it);
    EXPECT_EQ(it->vertices.size(), 36u);  // nine patches
    EXPECT_TRUE(it->placeholder);
    // The corners keep their 30 px: the first patch is 30 x 30.
    EXPECT_FLOAT_EQ(it->vertices[2].pos.x - it->vertices[0].pos.x, 30);
    // fillCenter is assigned directly, so the mesh is marked by hand on the next line. Without the
    // middle patch, 8 patches of 4 vertices remain.
    image->fillCenter = false;
    image->SetVerticesDirty();
    EXPECT_EQ(item()->vertices.size(), 32u);

    image->set_sprite("icon");  // 64 x 32, placeholder colour #20a040
    image->set_type(Image::Type::Simple);
    image->set_preserveAspect(true);
    it = item();
    Rect b = Bounds(*it);
    EXPECT_FLOAT_EQ(b.height, 100);
    EXPECT_FLOAT_EQ(b.width, 200);  // 2:1 in a 2:1 rectangle
    // Now the width is the tighter side: a 2:1 sprite in 100 x 100 becomes 100 wide and 100 / 2 =
    // 50 high.
    image->rectTransform()->set_sizeDelta({100, 100});
    b = Bounds(*item());
    EXPECT_FLOAT_EQ(b.width, 100);
    EXPECT_FLOAT_EQ(b.height, 50);
    // The placeholder colour reaches the mesh through the vertex colours: green 0xa0 is 160 of
    // 255, about 0.627.
    EXPECT_NEAR(item()->vertices[0].color.g, 0xa0 / 255.0f, 1e-4);
}

TEST_F(ImageTest, PerInstanceMaterials) {
    auto shared = Material::Create("Glint");
    shared->SetFloat("_Move", 1);
    image->set_sharedMaterial(shared);
    Image* other = MakeImage("Other", canvas->gameObject(), {0, 0, 10, 10});
    other->set_sharedMaterial(shared);
    // Asking for material() splits this image off from the shared material; the other image must
    // go on drawing with the value 1.
    image->material()->SetFloat("_Move", 5);  // a copy for this image only
    EXPECT_FLOAT_EQ(shared->GetFloat("_Move"), 1);
    const DrawItem* it = item();
    ASSERT_TRUE(it && it->material);
    // Read before the next item() call, which runs frames again and may replace the list that the
    // pointer leads into.
    EXPECT_FLOAT_EQ(it->material->GetFloat("_Move"), 5);
    EXPECT_FLOAT_EQ(item("Canvas/Other")->material->GetFloat("_Move"), 1);
}

// A graphic that builds its own mesh: a triangle of a given height.
class Triangle : public MaskableGraphic {
  public:
    // A plain field: changing it does not mark the mesh, so the test calls SetVerticesDirty()
    // itself.
    float height = 10;
    int builds = 0;
    // Counts its calls so that the test can tell a rebuild from a reused mesh. The right-angled
    // triangle has an area of 10 * height / 2, thus 50 at height 10 and 100 at height 20.
    void OnPopulateMesh(VertexHelper& vh) override {
        ++builds;
        vh.Clear();
        vh.AddVert({0, 0, 0}, color(), {0, 0});
        vh.AddVert({10, 0, 0}, color(), {1, 0});
        vh.AddVert({0, height, 0}, color(), {0, 1});
        vh.AddTriangle(0, 1, 2);
        vh.AddTriangle(0, 1, 7);  // a bad index is dropped
    }
};

TEST_F(ImageTest, OwnMeshesRebuildWhenMarked) {
    RectTransform* rt = MakeRect("Tri", canvas->gameObject(), {50, 50, 10, 10});
    auto* tri = rt->gameObject()->AddComponent<Triangle>();
    const DrawItem* it = item("Canvas/Tri");
    ASSERT_TRUE(it);
    EXPECT_FLOAT_EQ(Area(*it), 50);
    EXPECT_EQ(it->indices.size(), 3u);
    // Only the change over the next three frames matters, not how many builds the first frames
    // took.
    const int builds = tri->builds;
    Frames(3);
    EXPECT_EQ(tri->builds, builds);  // not rebuilt every frame
    tri->height = 20;
    tri->SetVerticesDirty();
    EXPECT_FLOAT_EQ(Area(*item("Canvas/Tri")), 100);
}

TEST_F(ImageTest, DrawOrderFollowsCanvasesAndHierarchy) {
    MakeImage("Child", image->gameObject(), {0, 0, 10, 10});
    MakeImage("Later", canvas->gameObject(), {0, 0, 10, 10});
    Canvas* top = MakeCanvas("Top", 1);
    MakeImage("OnTop", top->gameObject(), {0, 0, 10, 10});
    // Made last but given the lowest order, so creation order alone would put it in the wrong
    // place.
    Canvas* below = MakeCanvas("Below", -1);
    MakeImage("Under", below->gameObject(), {0, 0, 10, 10});
    Frames();
    std::vector<std::string> order;
    for (const DrawItem* it : Renderer::Get()->frame().Sorted())
        if (it->screenSpace) order.push_back(it->source);
    // Canvases go by their order value first. Inside one canvas a parent comes before its
    // children, and a whole subtree before the next sibling, hence Img, Img/Child, Later.
    EXPECT_EQ(order, (std::vector<std::string>{"Below/Under", "Canvas/Img", "Canvas/Img/Child",
                                               "Canvas/Later", "Top/OnTop"}));
    // A disabled canvas hides its tree.
    top->set_enabled(false);
    Frames();
    for (const DrawItem* it : Renderer::Get()->frame().Sorted()) EXPECT_NE(it->source, "Top/OnTop");
}

}  // namespace
