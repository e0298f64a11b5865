// The last-chance prompt: queued once for an offer whose time ran out, never for one bought in
// its time; its purchase pays its own card's record; the close path through the overlay.
#include "progression/LastChanceOfferWiindow.h"

#include "platform/ui/Button.h"
#include "support/OffersRig.h"

namespace {

using rivertow::DateTime;
using rivertow::OfferGroupType;

class LastChanceTest : public rigs::OffersRig {
  protected:
    // An offer shown two days ago for one day.
    static rivertow::DM_Offer Expired(const char* product, int gold = 10) {
        auto o = Offer(product, OfferGroupType::Group_1, 86400, gold);
        o.IsShowed = o.IsActive = true;
        o.ActivationTime = DateTime::Now().AddDays(-2);
        return o;
    }
};

TEST_F(LastChanceTest, AnExpiredOfferIsQueuedOnceAtPriorityOne) {
    Build({Expired(kStarter)});
    ASSERT_EQ(queue.queued.size(), 1u);
    EXPECT_EQ(queue.queued[0].first, last->gameObject());
    EXPECT_EQ(queue.queued[0].second, 1);
    EXPECT_TRUE(Record(kStarter).IsLastChanceShowed);
    rivertow::OfferItem* card = LastCard(kStarter);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_FALSE(card->m_TimerContainer->activeSelf());
    // Shown and closed: the window looks again and finds nothing new.
    last->gameObject()->SetActive(true);
    Step();
    last->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(queue.queued.size(), 1u);
}

TEST_F(LastChanceTest, AnOfferBoughtInItsTimeGetsNoLastChance) {
    Build({Expired(kStarter)}, [](rivertow::DataManager& d) { d.player.AllPayedItems.push_back(kStarter); });
    EXPECT_TRUE(queue.queued.empty());
    EXPECT_FALSE(Record(kStarter).IsLastChanceShowed);
}

TEST_F(LastChanceTest, ItsPurchasePaysTheRecordOfItsOwnCard) {
    // The offer window never set up this card: the prompt does.
    Build({Expired(kCaptain, 75)});
    last->gameObject()->SetActive(true);
    Step();
    const int gold = store->player.Gold;
    Buy(LastCard(kCaptain));
    EXPECT_EQ(store->player.Gold, gold + 75);
    EXPECT_FALSE(last->gameObject()->activeSelf());
}

TEST_F(LastChanceTest, ClosingShowsTheOverlayFirstAndItsCloseHidesTheWindow) {
    Build({Expired(kStarter), Expired(kFestival)});
    last->gameObject()->SetActive(true);
    Step();
    last->CloseOfferWindow();
    EXPECT_TRUE(last->gameObject()->activeSelf());
    EXPECT_TRUE(last->m_LastChanceContainer->activeSelf());
    // "Look again" keeps the window; a second close then hides it at once.
    last->m_LastChanceAccept->onClick.Invoke();
    EXPECT_FALSE(last->m_LastChanceContainer->activeSelf());
    EXPECT_TRUE(last->gameObject()->activeSelf());
    last->CloseOfferWindow();
    EXPECT_FALSE(last->gameObject()->activeSelf());
    Step();
    // Hidden, it found the second expired offer and queued itself again for that one.
    EXPECT_EQ(queue.queued.size(), 2u);
    EXPECT_TRUE(Record(kFestival).IsLastChanceShowed);
    last->gameObject()->SetActive(true);
    Step();
    last->CloseOfferWindow();
    last->m_LastChanceClose->onClick.Invoke();
    EXPECT_FALSE(last->gameObject()->activeSelf());
}

}  // namespace
