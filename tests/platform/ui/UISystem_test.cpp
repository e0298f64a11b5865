/*
 * Drives the interface pass over one small tree and checks that the walk it keeps between frames
 * stays right after each kind of change. One test runs a table of changes in order and compares
 * two counters around each: mismatches against a fresh walk, and walks built. The other reads what
 * the pass leaves on each rectangle, such as draw rank, canvas and screen position. Since those
 * results come from a pass, a change shows only after a frame has run.
 */
#include "platform/ui/UISystem.h"

#include <functional>

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// The pass keeps the walk of the trees' shape between frames. Every change below is made to a
// small tree between frames, with the walk check comparing the kept walk against a fresh one
// on every pass: a change the kept walk misses shows up as a mismatch.
class UISystemWalkTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The check is a static setting that outlives the engine, so its earlier value is kept
        // here for TearDown to put back.
        wasOn = UISystem::walkCheck();
        UISystem::SetWalkCheck(true, false);
        canvas = MakeCanvas("Canvas");
        panel = MakeRect("Panel", canvas->gameObject(), {100, 100, 600, 600});
        a = MakeImage("A", panel->gameObject(), {0, 0, 100, 100});
        b = MakeImage("B", panel->gameObject(), {200, 0, 100, 100});
        inner = MakeRect("Inner", panel->gameObject(), {0, 300, 300, 300});
        c = MakeImage("C", inner->gameObject(), {10, 10, 50, 50});
        // Runs a first pass so that the walk is already built. Without it the "nothing" step would
        // count that first build as its own and fail.
        Frames();
    }
    void TearDown() override {
        UISystem::SetWalkCheck(wasOn, false);
        UiFixture::TearDown();
    }
    UISystem& ui() { return *UISystem::Current(); }
    // The rank is the one left by the last pass, so call Frames() after a change before comparing
    // ranks.
    int RankOf(const Graphic* g) { return g->rectTransform()->pass.rank; }

    bool wasOn = false;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* inner = nullptr;
    Image *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(UISystemWalkTest, EveryChangeMatchesAFreshWalk) {
    struct Step {
        const char* what;
        std::function<void()> change;
        bool reshapes;  // the kept walk must be made again
    };
    // The steps share one tree and build on each other, so their order matters. The second alpha
    // step, for example, fetches the CanvasGroup that the step before it added. C and A are
    // destroyed near the end, and no later step may touch them.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"a pose", [this] { inner->transform()->set_localAngle(30); }, false},
        {"a world position",
         [this] {
             // Inner is still turned by 30 degrees from the step before, so C gets its world
             // position under a rotated parent.
             c->transform()->set_position({500, 700, 0});
         },
         false},
        {"a size",
         [this] {
             panel->set_sizeDelta({300, 800});
         },
         false},
        {"anchors",
         [this] {
             // Inner's two anchors no longer coincide, so its rectangle now depends on the size of
             // the panel. That changes values but not the tree's shape, hence no new walk.
             inner->set_anchorMax({1, 1});
         },
         false},
        {"a colour",
         [this] {
             a->set_color({1, 0, 0, 0.5f});
         },
         false},
        {"a group's alpha", [this] { inner->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.25f); },
         true},
        {"the same group's alpha", [this] { inner->GetComponent<CanvasGroup>()->set_alpha(0.5f); }, false},
        {"a group ignoring its parents",
         [this] { inner->GetComponent<CanvasGroup>()->set_ignoreParentGroups(true); }, false},
        {"a group disabled", [this] { inner->GetComponent<CanvasGroup>()->set_enabled(false); }, true},
        {"an object deactivated", [this] { b->gameObject()->SetActive(false); }, true},
        {"an object activated", [this] { b->gameObject()->SetActive(true); }, true},
        {"a parent deactivated", [this] { inner->gameObject()->SetActive(false); }, true},
        {"a parent activated", [this] { inner->gameObject()->SetActive(true); }, true},
        {"a graphic disabled", [this] { a->set_enabled(false); }, true},
        {"a graphic enabled", [this] { a->set_enabled(true); }, true},
        {"siblings reordered", [this] { a->transform()->SetAsLastSibling(); }, true},
        {"a reparent", [this] { b->transform()->SetParent(inner->transform(), false); }, true},
        {"an object made",
         [this] {
             MakeImage("D", inner->gameObject(), {0, 0, 20, 20});
         },
         true},
        {"a graphic added", [this] { panel->gameObject()->AddComponent<Image>(); }, true},
        {"a mask added", [this] { inner->gameObject()->AddComponent<RectMask2D>(); }, true},
        {"a mask with a graphic", [this] { panel->gameObject()->AddComponent<Mask>(); }, true},
        {"the mask hides its graphic", [this] { panel->GetComponent<Mask>()->showMaskGraphic = false; },
         false},
        {"a nested canvas", [this] { inner->gameObject()->AddComponent<Canvas>(); }, true},
        {"it sorts on its own",
         [this] {
             Canvas* k = inner->GetComponent<Canvas>();
             k->overrideSorting = true;
             // This puts the nested canvas below the root, whose order is 0. A later step moves it
             // from -5 to 5, across the root's order, and still expects no new walk: taking up its
             // own sorting reshapes, changing the number does not.
             k->sortingOrder = -5;
         },
         true},
        {"its order", [this] { inner->GetComponent<Canvas>()->sortingOrder = 5; }, false},
        {"it sorts with its tree again", [this] { inner->GetComponent<Canvas>()->overrideSorting = false; },
         true},
        {"the nested canvas disabled", [this] { inner->GetComponent<Canvas>()->set_enabled(false); }, true},
        {"a second root canvas", [this] { MakeCanvas("Top", 3); }, true},
        {"the screen resized", [] { Screen::SetSize(720, 1280); }, false},
        {"an object destroyed", [this] { Object::Destroy(c->gameObject()); }, true},
        {"a graphic destroyed", [this] { Object::Destroy(a); }, true},
        {"the root canvas disabled", [this] { canvas->set_enabled(false); }, true},
        {"the root canvas enabled", [this] { canvas->set_enabled(true); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Both counters keep growing over the whole run, so each step is judged against the values
        // read just before it.
        const std::uint64_t mismatches = UISystem::walkMismatches();
        const std::uint64_t builds = ui().walkBuilds();
        s.change();
        Frames();
        Frames();  // a second pass reuses the walk made in the first
        EXPECT_EQ(UISystem::walkMismatches(), mismatches);
        // A reshaping change must cause at least one build, while the others must cause none. The
        // flag therefore catches a needless rebuild as well as a missed one.
        if (s.reshapes)
            EXPECT_GT(ui().walkBuilds(), builds);
        else
            EXPECT_EQ(ui().walkBuilds(), builds);
    }
}

TEST_F(UISystemWalkTest, DrawOrderAndStateFollowTheTreeAcrossKeptPasses) {
    // Compared again only at the end, so a mismatch in any pass of this test fails it.
    const std::uint64_t mismatches = UISystem::walkMismatches();
    EXPECT_LT(RankOf(a), RankOf(b));
    EXPECT_LT(RankOf(b), RankOf(c));
    a->transform()->SetAsLastSibling();  // Panel: B, Inner(C), A
    Frames();
    EXPECT_LT(RankOf(b), RankOf(c));
    EXPECT_LT(RankOf(c), RankOf(a));
    // A nested canvas sorting below its tree draws first.
    Canvas* k = inner->gameObject()->AddComponent<Canvas>();
    // With -1 against the root's 0, everything under Inner is ranked before the rest of the tree,
    // so C comes ahead of B.
    k->overrideSorting = true;
    k->sortingOrder = -1;
    Frames();
    EXPECT_LT(RankOf(c), RankOf(b));
    EXPECT_EQ(c->rectTransform()->pass.canvas, k);
    k->overrideSorting = false;
    Frames();
    EXPECT_LT(RankOf(b), RankOf(c));
    // The nested Canvas is still on Inner, but without its own sorting C is reported under the
    // root canvas again.
    EXPECT_EQ(c->rectTransform()->pass.canvas, canvas);
    // A moved parent moves its children on the next kept pass.
    const float x = c->rectTransform()->pass.toScreen.tx;
    // Nothing is rotated or scaled here, so 40 local units are 40 screen pixels: C goes from 100 +
    // 0 + 10 = 110 to 150.
    inner->transform()->set_localPosition(inner->transform()->localPosition() + Vector3{40, 0, 0});
    // Read just before the pass, so an equal count afterwards shows that the move was picked up by
    // the kept walk.
    const std::uint64_t builds = ui().walkBuilds();
    Frames();
    EXPECT_EQ(ui().walkBuilds(), builds);
    EXPECT_FLOAT_EQ(c->rectTransform()->pass.toScreen.tx, x + 40);
    // An inactive object keeps its last pass and no longer draws.
    const std::int64_t frame = b->rectTransform()->pass.frame;
    b->gameObject()->SetActive(false);
    Frames();
    EXPECT_EQ(b->rectTransform()->pass.frame, frame);
    // A's newer frame number proves that a pass did run, so B's unchanged one means B was left out
    // of it.
    EXPECT_GT(a->rectTransform()->pass.frame, frame);
    EXPECT_EQ(UISystem::walkMismatches(), mismatches);
}

}  // namespace
