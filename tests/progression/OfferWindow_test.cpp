// The offer window on the shipped prefab: which offers it shows per group, their countdowns,
// a purchase (extra rewards, the card and the window leaving) and offers on a period.
#include "progression/OfferWindow.h"

#include "platform/ui/Text.h"
#include "support/OffersRig.h"

namespace {

using rivertow::DateTime;
using rivertow::OfferGroupType;
using rivertow::TimeSpan;

class OfferWindowTest : public rigs::OffersRig {};

TEST_F(OfferWindowTest, ActivatedOffersShowPerGroupWithTheirCountdowns) {
    auto starter = Offer(kStarter, OfferGroupType::Group_1, 86400, 150);
    auto captain = Offer(kCaptain, OfferGroupType::Group_2, 3600);
    auto festival = Offer(kFestival, OfferGroupType::Group_1, 3600);  // never activated
    starter.ActivateOffer();
    captain.ActivateOffer();
    Build({starter, captain, festival});
    EXPECT_EQ(Available(), (std::vector<std::string>{kStarter, kCaptain}));
    EXPECT_TRUE(group1->gameObject()->activeSelf());
    EXPECT_TRUE(group2->gameObject()->activeSelf());
    EXPECT_EQ(group1->m_AvailableOffers.size(), 1u);
    // The first available offer's group is the one shown.
    EXPECT_EQ(window->m_CurrentGroupType, OfferGroupType::Group_1);
    EXPECT_TRUE(WindowCard(kStarter)->gameObject()->activeSelf());
    EXPECT_FALSE(WindowCard(kCaptain)->gameObject()->activeSelf());
    EXPECT_EQ(WindowCard(kStarter)->m_DiscontText->text(), "30%");
    const TimeSpan left = Record(kStarter).TimeLeft();
    EXPECT_EQ(left, TimeSpan::FromDays(1));
    EXPECT_FALSE(WindowCard(kStarter)->GetTimerText()->text().empty());
    // The group button copies the shown card's countdown.
    Step();
    EXPECT_EQ(group1->m_TimerText->text(), WindowCard(kStarter)->GetTimerText()->text());
    // The countdown moves with the clock, once a second.
    const std::string before = WindowCard(kCaptain)->GetTimerText()->text();
    engine::WallClock::Advance(30LL * 60 * 1'000'000);
    Step(70);
    EXPECT_NE(WindowCard(kCaptain)->GetTimerText()->text(), before);
}

TEST_F(OfferWindowTest, APurchasePaysTheExtraRewardsAndTheLastOfferClosesTheWindow) {
    auto starter = Offer(kStarter, OfferGroupType::Group_1, 86400, 150);
    auto captain = Offer(kCaptain, OfferGroupType::Group_2, 3600, 40);
    starter.ActivateOffer();
    captain.ActivateOffer();
    Build({starter, captain});
    window->OpenGroup(OfferGroupType::Group_1);
    const int gold = store->player.Gold;
    Buy(WindowCard(kStarter));
    EXPECT_EQ(store->player.Gold, gold + 150);
    EXPECT_FALSE(WindowCard(kStarter)->gameObject()->activeSelf());
    EXPECT_EQ(Available(), std::vector<std::string>{kCaptain});
    EXPECT_FALSE(group1->gameObject()->activeSelf());
    // Its group has nothing left: the window closes.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    window->OpenGroup(OfferGroupType::Group_2);
    Buy(WindowCard(kCaptain));
    EXPECT_EQ(store->player.Gold, gold + 190);
    EXPECT_TRUE(Available().empty());
    EXPECT_FALSE(group2->gameObject()->activeSelf());
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(OfferWindowTest, APeriodOfferShowsOnlyInsideItsPeriodCountingToItsEnd) {
    const std::int64_t now = engine::WallClock::UtcNowMicros() / 1'000'000;
    auto festival = Offer(kFestival, OfferGroupType::Group_1, 0);
    festival.PeriodStartTime = now + 3600;
    festival.PeriodEndTime = now + 3 * 3600;
    Build({festival});
    EXPECT_TRUE(Available().empty());
    EXPECT_FALSE(group1->gameObject()->activeSelf());
    engine::WallClock::Advance(2LL * 3600 * 1'000'000);
    window->CheckOffers(false);
    EXPECT_EQ(Available(), std::vector<std::string>{kFestival});
    EXPECT_EQ(Record(kFestival).TimeLeft(), TimeSpan::FromHours(1));
    // Switched off remotely, it leaves and forgets that it was shown.
    Record(kFestival).m_IsAvailable = false;
    window->CheckOffers(false);
    EXPECT_TRUE(Available().empty());
    EXPECT_FALSE(Record(kFestival).IsShowed);
}

TEST_F(OfferWindowTest, NothingDuringTheMainTutorial) {
    auto starter = Offer(kStarter, OfferGroupType::Group_1, 86400);
    starter.ActivateOffer();
    Build({starter}, [](rivertow::DataManager& d) {
        d.Tutorial.Branches.resize(1);
        d.Tutorial.Branches[0].isComplited = false;
    });
    EXPECT_TRUE(Available().empty());
    EXPECT_FALSE(group1->gameObject()->activeSelf());
}

}  // namespace
