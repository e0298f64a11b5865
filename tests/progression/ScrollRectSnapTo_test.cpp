// The offer carousel: one item has neither pagination nor sideways scrolling; a quick swipe moves
// one item, a slow drag snaps to the nearest; items near the centre show whole.
#include "progression/ScrollRectSnapTo.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/OffersRig.h"

namespace {

using rivertow::OfferGroupType;

class CarouselTest : public rigs::OffersRig {
  protected:
    void Three() {
        std::vector<rivertow::DM_Offer> offers = {Offer(kStarter, OfferGroupType::Group_1, 86400),
                                                  Offer(kCaptain, OfferGroupType::Group_1, 86400),
                                                  Offer(kFestival, OfferGroupType::Group_1, 86400)};
        for (auto& o : offers) o.ActivateOffer();
        Build(offers);
        window->OpenGroup(OfferGroupType::Group_1);
        Step(2);
        snap = window->m_ScrollSnapScript.get();
    }
    void EndDrag(float velocityX) {
        snap->m_Scroll->set_velocity({velocityX, 0});
        engine::PointerEventData e;
        snap->OnEndDrag(e);
        Step(30);  // the 0.25 s snap
    }
    float ContentX() const { return snap->m_Content->anchoredPosition().x; }
    float Step1() const { return snap->ItemDistanceToCenter(snap->m_Items[1].get(), 1); }
    rivertow::ScrollRectSnapTo* snap = nullptr;
};

TEST_F(CarouselTest, OneItemHasNoPaginationAndDoesNotScrollSideways) {
    auto starter = Offer(kStarter, OfferGroupType::Group_1, 86400);
    starter.ActivateOffer();
    Build({starter});
    window->OpenGroup(OfferGroupType::Group_1);
    Step(2);
    snap = window->m_ScrollSnapScript.get();
    EXPECT_EQ(snap->m_Items.size(), 1u);
    EXPECT_FALSE(snap->m_Scroll->horizontal);
    EXPECT_FALSE(snap->m_PaginationContainer->gameObject()->activeSelf());
    EXPECT_FALSE(snap->m_NextButton->activeSelf());
    EXPECT_FALSE(snap->m_PreviewButton->activeSelf());
}

TEST_F(CarouselTest, AQuickSwipeMovesOneItemAndASlowDragSnapsToTheNearest) {
    Three();
    ASSERT_EQ(snap->m_Items.size(), 3u);
    EXPECT_TRUE(snap->m_Scroll->horizontal);
    EXPECT_EQ(snap->m_Toggles.size(), 3u);
    snap->OpenByIndex(1);
    EXPECT_FLOAT_EQ(ContentX(), -Step1());
    EXPECT_TRUE(snap->m_NextButton->activeSelf());
    EXPECT_TRUE(snap->m_PreviewButton->activeSelf());
    // A quick swipe to the right from the middle brings the first item in.
    EndDrag(400);
    EXPECT_EQ(snap->m_CurrentItemIndex, 0);
    EXPECT_NEAR(ContentX(), 0, 0.5f);
    EXPECT_TRUE(snap->m_Scroll->inertia);  // back on once the snap ends
    // A slow drag that left the content nearer the second item snaps there.
    snap->m_Content->set_anchoredPosition({-Step1() * 0.7f, 0});
    EndDrag(40);
    EXPECT_EQ(snap->m_CurrentItemIndex, 1);
    EXPECT_NEAR(ContentX(), -Step1(), 0.5f);
    // A slow drag that stays at the current item goes nowhere.
    snap->m_Content->set_anchoredPosition({-Step1() * 1.1f, 0});
    EndDrag(100);
    EXPECT_EQ(snap->m_CurrentItemIndex, 1);
    // Past the ends the index stays on the items.
    snap->OpenByIndex(2);
    snap->Next();
    EXPECT_EQ(snap->m_CurrentItemIndex, 2);
    EXPECT_FALSE(snap->m_NextButton->activeSelf());
}

TEST_F(CarouselTest, ItemsNearTheCentreShowWholeAndFarOnesFade) {
    Three();
    snap->OpenByIndex(0);
    // The centred item and one 350 units off it show whole.
    for (float offset : {0.0f, 350.0f}) {
        snap->m_Content->set_anchoredPosition({-offset, 0});
        snap->FadeItems();
        EXPECT_FLOAT_EQ(snap->m_ItemsCG[0]->alpha(), 1.0f) << offset;
        EXPECT_FLOAT_EQ(snap->m_Items[0]->transform()->localScale().x, 1.0f) << offset;
    }
    snap->m_Content->set_anchoredPosition({0, 0});
    snap->FadeItems();
    // The third item is two steps away: faded and smaller.
    EXPECT_LT(snap->m_ItemsCG[2]->alpha(), 1.0f);
    EXPECT_LT(snap->m_Items[2]->transform()->localScale().x, 1.0f);
}

}  // namespace
