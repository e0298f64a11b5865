// A construction stage's mission list opening and closing, and the upgrade icon's pulses.
#include "ui/AnimPropertyStageMission.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "support/WindowsRig.h"
#include "ui/AnimPropertyUpgrade.h"

namespace uitest {
namespace {

using rivertow::AnimPropertyStageMission;

// Builds a stage item under a canvas, a header with an arrow and a list with a chosen number of
// mission rows, and checks the heights and positions that PlayAnimation() leaves. Its first
// argument asks to open or close, its second to land at once instead of animating. Build() does
// the whole set-up, so each test must call it before touching a member. The layout's minimum
// height is the main measure, as it sums header, list and rows. The last test uses the same canvas
// for the upgrade icon.
class StageMissionTest : public UiFixture {
  protected:
    AnimPropertyStageMission* anim = nullptr;
    engine::LayoutElement* layout = nullptr;
    engine::RectTransform* list = nullptr;
    engine::RectTransform* rows = nullptr;
    engine::Transform* canvas = nullptr;

    engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* r = engine::RectTransform::Of(go);
        r->set_sizeDelta(size);
        return r;
    }
    void Build(int missions) {
        UiFixture::SetUp();
        StartEngine();
        auto* c = engine::GameObject::Create("Canvas");
        c->AddComponent<engine::Canvas>();
        canvas = c->transform();
        auto* item = Rect("Stage", canvas, {800, 100})->gameObject();
        // The component reads its header, list and rows when the item is activated, so the item
        // stays inactive until those are assigned.
        item->SetActive(false);
        layout = item->AddComponent<engine::LayoutElement>();
        auto* header = Rect("Header", item->transform(), {800, 100});
        auto* icon = Rect("Arrow", header->transform(), {40, 40});
        list = Rect("List", item->transform(), {800, 60});
        rows = Rect("Rows", list->transform(), {800, 0});
        for (int i = 0; i < missions; ++i) Rect("Mission", rows->transform(), {780, 80});
        anim = item->AddComponent<AnimPropertyStageMission>();
        anim->_button = header->gameObject();
        anim->_iconCheck = icon;
        anim->_missionList = list;
        anim->_mission = rows;
        item->SetActive(true);
        Step(1);
    }
    // Left empty because the set-up needs the number of missions, which each test passes to
    // Build(); that calls the base SetUp itself.
    void SetUp() override {}
};

TEST_F(StageMissionTest, OpeningGrowsByTheListThenOneRowHeightPerMission) {
    Build(3);
    // _check is true while the item is closed and false once it is opening or open.
    EXPECT_TRUE(anim->_check);
    EXPECT_FLOAT_EQ(layout->minHeight(), 111) << "header 100 + 11";
    anim->PlayAnimation(false, false);
    Step(30);
    EXPECT_FLOAT_EQ(layout->minHeight(), 111) << "closing a closed item does nothing";
    anim->PlayAnimation(true, false);
    EXPECT_FALSE(anim->_check) << "the flag changes when the animation starts";
    Step(60);  // 0.5 + 0.3 s at 60 fps, and some
    // A row of 80 takes 94, so three rows give 111 + 60 + 282 = 453.
    EXPECT_FLOAT_EQ(layout->minHeight(), 111 + 60 + 94 * 3);
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, -60);
    // The rows are spread 94 apart inside their parent, at 0, 94 and 188.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(
            rows->transform()->GetChild(i)->GetComponent<engine::RectTransform>()->anchoredPosition().y,
            94.0f * static_cast<float>(i));
    anim->PlayAnimation(true, false);  // open again on an open item: it closes
    EXPECT_TRUE(anim->_check);
    Step(60);
    EXPECT_FLOAT_EQ(layout->minHeight(), 111);
    EXPECT_FLOAT_EQ(list->anchoredPosition().y, 0);
}

TEST_F(StageMissionTest, AFastOpenLandsAtOnceAndAnEmptyListStopsAtHeaderPlusList) {
    Build(0);
    anim->PlayAnimation(true, true);
    // Read without a step in between: the fast form must have set 171 before the call returns.
    EXPECT_FLOAT_EQ(layout->minHeight(), 111 + 60) << "no rows: header and list only, set at once";
}

TEST_F(StageMissionTest, RowsHangDownFromAListBelowTheHeaderAndARowGoneThisFrameTakesNoPlace) {
    Build(3);
    anim->_stackDownwards = true;
    // Destroy takes effect at the end of the frame, so the row is still child 1 during the call
    // below. It must be skipped in both the height and the placing.
    engine::Object::Destroy(rows->transform()->GetChild(1)->gameObject());  // gone at the frame's end
    anim->PlayAnimation(true, true);
    EXPECT_FLOAT_EQ(layout->minHeight(), 111 + 60 + 94 * 2);
    EXPECT_FLOAT_EQ(
        rows->transform()->GetChild(0)->GetComponent<engine::RectTransform>()->anchoredPosition().y, 0);
    // Child 2 keeps its index but takes the second place, at -94 and not -188, as the dying row
    // before it is not counted. Downward stacking makes the offsets negative.
    EXPECT_FLOAT_EQ(
        rows->transform()->GetChild(2)->GetComponent<engine::RectTransform>()->anchoredPosition().y, -94);
}

TEST_F(StageMissionTest, TheUpgradeIconPulsesOnlyForUpgradedPartsWhenAllowed) {
    Build(0);
    auto* go = engine::GameObject::Create("Icon", canvas);
    go->SetActive(false);
    engine::RectTransform::Of(go);
    auto* stroke = engine::GameObject::Create("Stroke", go->transform())->AddComponent<engine::Image>();
    auto* up = go->AddComponent<rivertow::AnimPropertyUpgrade>();
    up->_iconStroke = stroke;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(stroke->color().a, 0.4f);
    // Half of the breath is over, so the alpha is on its way between the limits and equal to
    // neither.
    Step(120);  // two seconds of the four-second breath
    EXPECT_LT(stroke->color().a, 0.4f);
    EXPECT_GT(stroke->color().a, 0.2f);
    struct Case {
        // A pulse needs both a level above 0 and m_IsAnimate. The first two cases each lack one of
        // these, the third has both.
        int level;
        bool animate, pulses;
    } cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        up->m_IsAnimate = c.animate;
        up->Init(c.level, {1, 0.5f, 0, 1}, engine::Color{1, 1, 0, 1}, {});
        // 20 frames, a third of a second, fall inside the pulse; the 60 that follow outlast it, so
        // each case starts again from scale 1.
        Step(20);
        EXPECT_EQ(go->transform()->localScale().x > 1.0001f, c.pulses) << c.level << " " << c.animate;
        Step(60);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << "back to 1 when the pulse ends";
    }
    go->SetActive(false);
    EXPECT_FLOAT_EQ(stroke->color().a, 0.4f) << "a stopped breath rests at 0.4";
}

}  // namespace
}  // namespace uitest
