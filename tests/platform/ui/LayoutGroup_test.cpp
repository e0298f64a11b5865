/*
 * Lays out children in rows, columns and grids and compares where they end up with places worked
 * out by hand. A table of cases covers the arithmetic of the groups. The other tests cover the
 * sizes a group reports to its parent, a list loaded from a scene, forced rebuilds, and groups
 * that are switched on, moved or removed. Layout is normally awaited with Frames();
 * ForceRebuildLayoutImmediate() does without. Places are measured from the group's top left
 * corner, although screen rectangles have y pointing up.
 */
#include "platform/ui/LayoutGroup.h"

#include <functional>

#include "platform/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::UiFixture;

// A child's place inside its group: x from the group's left, y from the group's top.
struct Place {
    float x, top, w, h;
};

struct ChildSpec {
    // -1 leaves a value unset, so the element has no say in it. In the "too narrow" case no height
    // is given and the children end up 0 high.
    float minW = -1, prefW = -1, flexW = -1;
    float minH = -1, prefH = -1, flexH = -1;
    Vector2 size{100, 100};  // its own size (used when the group does not control it)
    bool ignore = false;
    bool inactive = false;
};

struct Case {
    const char* name;
    char kind;  // 'H' horizontal, 'V' vertical, 'G' grid
    Vector2 groupSize;
    // Runs after the group component is added and before the children are made.
    std::function<void(LayoutGroup*)> configure;
    std::vector<ChildSpec> children;
    std::vector<Place> expected;  // one per active, not ignored child, in sibling order
};

// An unchecked cast: use it only in cases of kind 'H' or 'V', and Grid() only in those of kind
// 'G'.
HorizontalOrVerticalLayoutGroup* HV(LayoutGroup* g) {
    return static_cast<HorizontalOrVerticalLayoutGroup*>(g);
}
GridLayoutGroup* Grid(LayoutGroup* g) {
    return static_cast<GridLayoutGroup*>(g);
}

std::vector<Case> Cases() {
    std::vector<Case> c;
    // Free width is 400 - 20 padding - 5 spacing = 375. The two preferred 50s leave 275, shared
    // equally: 50 + 137.5 = 187.5 each. The second child starts at 10 + 187.5 + 5 = 202.5.
    c.push_back({"horizontal, padding, spacing, forced expansion",
                 'H',
                 {400, 100},
                 [](LayoutGroup* g) {
                     g->padding = {10, 10, 10, 10};
                     HV(g)->spacing = 5;
                 },
                 {{.prefW = 50}, {.prefW = 50}},
                 {{10, 10, 187.5f, 80}, {202.5f, 10, 187.5f, 80}}});
    // The row is 50 + 10 + 100 = 160 wide, so it starts at (400 - 160) / 2 = 120. Each child is
    // centred in height by itself: (100 - 30) / 2 = 35 and (100 - 40) / 2 = 30.
    c.push_back({"horizontal, preferred sizes centred",
                 'H',
                 {400, 100},
                 [](LayoutGroup* g) {
                     HV(g)->spacing = 10;
                     HV(g)->childForceExpandWidth = HV(g)->childForceExpandHeight = false;
                     g->childAlignment = TextAnchor::MiddleCenter;
                 },
                 {{.prefW = 50, .prefH = 30}, {.prefW = 100, .prefH = 40}},
                 {{120, 35, 50, 30}, {180, 30, 100, 40}}});
    // The minimums need 60 and the preferred widths 160. With 100 to spend, each child gets the
    // same part of its range, (100 - 60) / (160 - 60) = 0.4, thus 30 + 0.4 * 50 = 50.
    c.push_back({"horizontal, too narrow: between minimum and preferred",
                 'H',
                 {100, 50},
                 [](LayoutGroup* g) { HV(g)->childForceExpandWidth = HV(g)->childForceExpandHeight = false; },
                 {{.minW = 30, .prefW = 80}, {.minW = 30, .prefW = 80}},
                 {{0, 0, 50, 0}, {50, 0, 50, 0}}});
    // Forced expansion is still on, so each child owns a slot of 300 / 2 = 150 but keeps its width
    // of 60. Centred in the slot it stands at 45, and the second at 150 + 45 = 195.
    c.push_back({"horizontal, children keep their own sizes",
                 'H',
                 {300, 100},
                 [](LayoutGroup* g) {
                     HV(g)->childControlWidth = HV(g)->childControlHeight = false;
                     g->childAlignment = TextAnchor::MiddleCenter;
                 },
                 {{.size = {60, 20}}, {.size = {60, 20}}},
                 {{45, 40, 60, 20}, {195, 40, 60, 20}}});
    auto column = [](LayoutGroup* g) {
        // The padding runs left, right, top, bottom: rows start 20 from the top and are 200 - 10 -
        // 10 = 180 wide. Width expansion stays on, which is why they fill that width.
        g->padding = {10, 10, 20, 0};
        HV(g)->spacing = 10;
        HV(g)->childForceExpandHeight = false;
    };
    // The second row starts at 20 + 50 + 10 = 80.
    c.push_back({"vertical, padding and spacing",
                 'V',
                 {200, 500},
                 column,
                 {{.prefH = 50}, {.prefH = 70}},
                 {{10, 20, 180, 50}, {10, 80, 180, 70}}});
    // The last sibling now stands on top, and the first follows at 20 + 70 + 10 = 100. The
    // expected places stay in sibling order, so the list reads from the bottom up.
    c.push_back({"vertical, reversed",
                 'V',
                 {200, 500},
                 [column](LayoutGroup* g) {
                     // The lambda holds column by value, as it is called after Cases() has
                     // returned and its locals are gone.
                     column(g);
                     HV(g)->reverseArrangement = true;
                 },
                 {{.prefH = 50}, {.prefH = 70}},
                 {{10, 100, 180, 50}, {10, 20, 180, 70}}});
    // The left out children ask for 999, so counting either of them would visibly shift or squeeze
    // the rows. The places are those of the plain column above.
    c.push_back(
        {"vertical, ignored and inactive children are left out",
         'V',
         {200, 500},
         column,
         {{.prefH = 50}, {.prefH = 999, .ignore = true}, {.prefH = 999, .inactive = true}, {.prefH = 70}},
         {{10, 20, 180, 50}, {10, 80, 180, 70}}});
    // The preferred heights take 100 of 300. The remaining 200 is split 1 to 2, giving heights of
    // about 116.67 and 183.33.
    c.push_back({"vertical, flexible shares",
                 'V',
                 {100, 300},
                 [](LayoutGroup* g) { HV(g)->childForceExpandHeight = false; },
                 {{.prefH = 50, .flexH = 1}, {.prefH = 50, .flexH = 2}},
                 {{0, 0, 100, 50 + 200.0f / 3}, {0, 50 + 200.0f / 3, 100, 50 + 400.0f / 3}}});
    // Three columns need 3 * 100 + 2 * 10 = 320 and fit into 350, while four would need 430. The
    // fourth child therefore opens a second row at 50 + 5 = 55.
    c.push_back(
        {"grid, flexible columns",
         'G',
         {350, 400},
         [](LayoutGroup* g) {
             Grid(g)->cellSize = {100, 50};
             Grid(g)->spacing = {10, 5};
         },
         {{}, {}, {}, {}, {}},
         {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 55, 100, 50}, {110, 55, 100, 50}}});
    // Cells are 100 x 100 by default, so two columns and two rows take 200 x 200 and leave a
    // margin of 50 all round. Filling starts at the lower right, goes left, then moves one row up.
    c.push_back({"grid, two columns from the lower right, centred",
                 'G',
                 {300, 300},
                 [](LayoutGroup* g) {
                     Grid(g)->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     Grid(g)->constraintCount = 2;
                     Grid(g)->startCorner = GridLayoutGroup::Corner::LowerRight;
                     g->childAlignment = TextAnchor::MiddleCenter;
                 },
                 {{}, {}, {}},
                 {{150, 150, 100, 100}, {50, 150, 100, 100}, {150, 50, 100, 100}}});
    // The vertical start axis fills a column before the next one begins: the second child goes
    // below the first, and the third opens a new column at x 50.
    c.push_back({"grid, two rows filled column by column",
                 'G',
                 {500, 500},
                 [](LayoutGroup* g) {
                     Grid(g)->cellSize = {50, 50};
                     Grid(g)->constraint = GridLayoutGroup::Constraint::FixedRowCount;
                     Grid(g)->constraintCount = 2;
                     Grid(g)->startAxis = GridLayoutGroup::Axis::Vertical;
                 },
                 {{}, {}, {}},
                 {{0, 0, 50, 50}, {0, 50, 50, 50}, {50, 0, 50, 50}}});
    return c;
}

class LayoutTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // The child's place in its group (x from the left, y from the top).
    static Place PlaceIn(RectTransform* group, RectTransform* child) {
        Rect g = group->screenRect(), r = child->screenRect();
        // Top edges are subtracted because y points up: a child whose top edge is 30 below that of
        // its group gets 30.
        return {r.x - g.x, g.yMax() - r.yMax(), r.width, r.height};
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        RectTransform* g = MakeRect(c.name, canvas->gameObject(), {0, 0, c.groupSize.x, c.groupSize.y});
        LayoutGroup* group = nullptr;
        if (c.kind == 'H')
            group = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
        else if (c.kind == 'V')
            group = g->gameObject()->AddComponent<VerticalLayoutGroup>();
        else
            group = g->gameObject()->AddComponent<GridLayoutGroup>();
        c.configure(group);
        std::vector<RectTransform*> placed;
        int i = 0;
        for (const ChildSpec& s : c.children) {
            // The start position 7, 7 equals no expected place, so a child that was never laid out
            // fails the check.
            RectTransform* ch =
                MakeRect("c" + std::to_string(i++), g->gameObject(), {7, 7, s.size.x, s.size.y});
            auto* le = ch->gameObject()->AddComponent<LayoutElement>();
            le->set_minWidth(s.minW);
            le->set_preferredWidth(s.prefW);
            le->set_flexibleWidth(s.flexW);
            le->set_minHeight(s.minH);
            le->set_preferredHeight(s.prefH);
            le->set_flexibleHeight(s.flexH);
            le->set_ignoreLayout(s.ignore);
            if (s.inactive) ch->gameObject()->SetActive(false);
            // Keeps sibling order, which is the order of the expected places.
            if (!s.ignore && !s.inactive) placed.push_back(ch);
        }
        Frames();
        // Stops here on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t k = 0; k < placed.size(); ++k) {
            Place p = PlaceIn(g, placed[k]);
            const Place& e = c.expected[k];
            EXPECT_NEAR(p.x, e.x, 1e-3) << "child " << k;
            EXPECT_NEAR(p.top, e.top, 1e-3) << "child " << k;
            EXPECT_NEAR(p.w, e.w, 1e-3) << "child " << k;
            EXPECT_NEAR(p.h, e.h, 1e-3) << "child " << k;
        }
        // Takes the group and its children off the canvas at once, before the next case builds its
        // own.
        Object::DestroyImmediate(g->gameObject());
    }
}

TEST_F(LayoutTest, GroupsReportTheirSizeToTheirParent) {
    RectTransform* g = MakeRect("Grid", canvas->gameObject(), {0, 0, 300, 300});
    auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->padding = {5, 5, 5, 5};
    for (int i = 0; i < 3; ++i) MakeRect("c", g->gameObject(), {0, 0, 1, 1});
    Frames();
    // Two columns of 100 plus 5 padding on each side make 210, whatever the actual 300 of the
    // rectangle. Three children need two rows, so the height is 210 as well.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g), 210);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(g), 210);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(g), 0);  // a grid reports no flexible size
}

TEST_F(LayoutTest, ContentSizeFitterFromSceneData) {
    ASSERT_TRUE(SceneManager::LoadScene("UiScene"));
    Frames();
    auto* list = RectTransform::Find(GameObject::Find("Canvas/List"));
    ASSERT_TRUE(list);
    // Padding 8 + 8, rows 50 and 70, 4 apart.
    EXPECT_FLOAT_EQ(list->rect().height, 140);
    EXPECT_FLOAT_EQ(list->rect().width, 400);
    auto* row1 = RectTransform::Find(GameObject::Find("Canvas/List/Row1"));
    auto* row2 = RectTransform::Find(GameObject::Find("Canvas/List/Row2"));
    Place p1 = PlaceIn(list, row1), p2 = PlaceIn(list, row2);
    EXPECT_FLOAT_EQ(p1.top, 8);
    // Padding 8, the first row 50 and the gap 4 make 62.
    EXPECT_FLOAT_EQ(p2.top, 62);
    EXPECT_FLOAT_EQ(p1.w, 380);
    EXPECT_FLOAT_EQ(p1.x, 10);

    // A minimum height driven from code (as a tween would) is laid out on the next pass.
    row1->gameObject()->GetComponent<LayoutElement>()->set_minHeight(90);
    Frames();
    // The minimum of 90 overrides the row's 50, and the list grows with its content: 8 + 90 + 4 +
    // 70 + 8 = 180. The second row moves down to 8 + 90 + 4 = 102.
    EXPECT_FLOAT_EQ(list->rect().height, 180);
    EXPECT_FLOAT_EQ(PlaceIn(list, row2).top, 102);
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnce) {
    RectTransform* g = MakeRect("Column", canvas->gameObject(), {0, 0, 200, 400});
    auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    // Lets the empty group settle first, so that only the forced rebuild can place the children
    // added below.
    Frames();
    RectTransform* a = MakeRect("A", g->gameObject(), {0, 0, 1, 1});
    a->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(30);
    RectTransform* b = MakeRect("B", g->gameObject(), {0, 0, 1, 1});
    b->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(g);
    EXPECT_FLOAT_EQ(PlaceIn(g, b).top, 30);
    EXPECT_FLOAT_EQ(PlaceIn(g, b).w, 200);
    // A group switched off leaves its children where they are.
    v->set_enabled(false);
    a->gameObject()->GetComponent<LayoutElement>()->set_preferredHeight(100);
    Frames();
    EXPECT_FLOAT_EQ(PlaceIn(g, b).top, 30);
    // Switching the group on is enough to have it laid out again; the change made while it was off
    // now counts.
    v->set_enabled(true);
    Frames();
    EXPECT_FLOAT_EQ(PlaceIn(g, b).top, 100);
}

// A column of two rows 30 and 40 high; where the second row's top stands tells whether the
// column was laid out.
struct Column {
    // Plain pointers into the scene that own nothing. They are dead once the objects are
    // destroyed.
    RectTransform* group;
    LayoutElement* first;
    RectTransform* second;
    float SecondTop() const { return group->screenRect().yMax() - second->screenRect().yMax(); }
};

TEST_F(LayoutTest, GroupsAreLaidOutWhereverTheyComeToStand) {
    auto column = [&](const std::string& name, GameObject* parent) {
        RectTransform* g = MakeRect(name, parent, {0, 0, 200, 400});
        g->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        auto* a = MakeRect("A", g->gameObject(), {0, 0, 1, 1})->gameObject()->AddComponent<LayoutElement>();
        a->set_preferredHeight(30);
        RectTransform* b = MakeRect("B", g->gameObject(), {0, 0, 1, 1});
        b->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(40);
        return Column{g, a, b};
    };
    const float notLaidOut = 400 - 1;  // B where it was made: 1 high at the bottom

    // Switched on later.
    Column late = column("Late", canvas->gameObject());
    // Switched off before any frame has run, so the group has never been laid out when it comes
    // back on.
    late.group->gameObject()->SetActive(false);
    Frames();
    late.group->gameObject()->SetActive(true);
    Frames();
    EXPECT_FLOAT_EQ(late.SecondTop(), 30);

    // Outside every canvas, then moved under one.
    Column loose = column("Loose", nullptr);
    Frames();
    // Without a canvas above it nothing lays the column out, so B keeps the place it was made in,
    // 399 from the top.
    EXPECT_FLOAT_EQ(loose.SecondTop(), notLaidOut);
    loose.group->transform()->SetParent(canvas->transform(), false);
    Frames();
    EXPECT_FLOAT_EQ(loose.SecondTop(), 30);

    // Under a nested canvas, laid out with its root's tree.
    GameObject* nested = MakeRect("Nested", canvas->gameObject(), {0, 0, 500, 500})->gameObject();
    nested->AddComponent<Canvas>();
    Column inner = column("Inner", nested);
    Frames();
    EXPECT_FLOAT_EQ(inner.SecondTop(), 30);

    // Its group gone, a column is left as it stands; the others go on being laid out.
    Object::DestroyImmediate(inner.group->gameObject()->GetComponent<VerticalLayoutGroup>());
    // The other column goes with its whole object, so loose must not be used after this line.
    Object::DestroyImmediate(loose.group->gameObject());
    inner.first->set_preferredHeight(100);
    late.first->set_preferredHeight(50);
    // Both first rows changed their height, but only the column that still has its group follows.
    Frames();
    EXPECT_FLOAT_EQ(inner.SecondTop(), 30);
    EXPECT_FLOAT_EQ(late.SecondTop(), 50);
}

TEST_F(LayoutTest, ElementPriorityAndImageSizes) {
    RectTransform* rt = MakeRect("Icon", canvas->gameObject(), {0, 0, 10, 10});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->set_sprite("icon");  // 64 x 32 pixels
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 32);
    auto* le = rt->gameObject()->AddComponent<LayoutElement>();
    le->set_preferredWidth(20);  // priority 1 beats the image
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 20);
    // The larger of the two counts: minimum 40 against preferred 20 gives 40.
    le->set_minWidth(40);  // preferred is never below the minimum
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 40);
    le->set_layoutPriority(-1);  // lower priority: the image's opinion wins again
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 64);
    // Sets the rectangle to the sprite's own 64 x 32, whatever the layout element asks for.
    img->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(64, 32));
}

}  // namespace
