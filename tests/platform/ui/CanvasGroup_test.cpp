/*
 * Checks how CanvasGroup components stacked along a parent chain affect the images below them.
 * Each test builds a small object tree, runs Frames() so the renderer holds a fresh frame, then
 * reads the alpha that was really drawn through DrawnAlpha. StateOf is queried next to it for the
 * groups' own combined result.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

class CanvasGroupTest : public UiFixture {};

// Takes the first item drawn for that object path. An item without vertices carries its colour
// itself. The result -1 lies outside the alpha range, so "not drawn" can't be mistaken for a drawn
// alpha of 0.
float DrawnAlpha(const std::string& source) {
    for (const auto& it : Renderer::Get()->frame().items())
        if (it.source == source) return it.vertices.empty() ? it.color.a : it.vertices[0].color.a;
    return -1;  // not drawn
}

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAndCombineFlags) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas->gameObject(), {0, 0, 500, 500});
    RectTransform* inner = MakeRect("Inner", outer->gameObject(), {0, 0, 500, 500});
    Image* img = MakeImage("Img", inner->gameObject(), {0, 0, 100, 100});
    img->set_color({1, 1, 1, 0.8f});
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g1->set_alpha(0.5f);
    g2->set_alpha(0.5f);
    Frames();
    // Both groups count: 0.5 * 0.5 = 0.25, times the image's own 0.8 gives 0.2. StateOf leaves the
    // image's alpha out.
    EXPECT_FLOAT_EQ(DrawnAlpha("Canvas/Outer/Inner/Img"), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(img->gameObject()).alpha, 0.25f);

    g2->set_ignoreParentGroups(true);
    g1->set_interactable(false);
    Frames();
    EXPECT_FLOAT_EQ(DrawnAlpha("Canvas/Outer/Inner/Img"), 0.8f * 0.5f);
    EXPECT_TRUE(CanvasGroup::StateOf(img->gameObject()).interactable);  // the inner group starts afresh

    g2->set_ignoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::StateOf(img->gameObject()).interactable);
    g1->set_alpha(7);  // clamped
    EXPECT_FLOAT_EQ(g1->alpha(), 1);
    g2->set_enabled(false);  // a disabled group counts for nothing
    Frames();
    EXPECT_FLOAT_EQ(DrawnAlpha("Canvas/Outer/Inner/Img"), 0.8f);
    g1->set_alpha(0);
    Frames();
    EXPECT_EQ(DrawnAlpha("Canvas/Outer/Inner/Img"), -1);  // invisible: not submitted
}

TEST_F(CanvasGroupTest, GraphicsOutsideACanvasDoNotDraw) {
    Image* loose = MakeImage("Loose", nullptr, {0, 0, 10, 10});
    Frames();
    EXPECT_EQ(DrawnAlpha("Loose"), -1);
    EXPECT_EQ(loose->canvas(), nullptr);
    Canvas* canvas = MakeCanvas();
    loose->transform()->SetParent(canvas->transform(), false);
    Frames();
    EXPECT_EQ(DrawnAlpha("Canvas/Loose"), 1);
    EXPECT_EQ(loose->canvas(), canvas);
}

}  // namespace
