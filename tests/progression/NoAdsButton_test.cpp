// The no-ads button's 24-hour rule and the country test.
#include "progression/NoAdsButton.h"

#include "platform/Device.h"
#include "services/AppLovinBase.h"
#include "support/OffersRig.h"

namespace {

using rivertow::DateTime;
using rivertow::OfferGroupType;

// Builds a no-ads offer under different regions, first-session ages and ads-ship states, then
// checks the button's visibility together with the offer record's IsActive. The two are linked:
// the button's check can start the offer, and a running offer hides the button. Switching the
// button off and on makes it check again.
class NoAdsTest : public rigs::OffersRig {
  protected:
    void TearDown() override {
        // The region is set through a static call and would otherwise carry over into later tests.
        engine::Device::SetSystemRegion("");
        rigs::OffersRig::TearDown();
    }
    rivertow::NoAdsButton* Button() const { return Part<rivertow::NoAdsButton>("NoAdsButton"); }
};

TEST_F(NoAdsTest, TheOfferStartsADayAfterTheFirstSessionAndTheButtonMakesWay) {
    struct Case {
        const char* region;
        double hoursAgo;
        bool adsShipOpen, visible, active;
    };
    const Case cases[] = {
        {"US", 23, false, true, false},  // too early: the plain button sells no-ads
        {"US", 25, false, false, true},  // the offer runs and its card sells it
        {"US", 25, true, true, false},   // with the ads ship open the offer must have been shown too
        {"RU", 25, false, false, false},
    };
    for (const Case& c : cases) {
        // Every case gets a new engine and store, so an offer started in one row cannot affect the
        // next.
        StopEngine();
        SetUp();
        engine::Device::SetSystemRegion(c.region);
        engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        Build({Offer(kNoAds, OfferGroupType::Group_2, 86400)}, [&](rivertow::DataManager& d) {
            // The age is counted back from the present: 23 falls an hour short of the day, 25 an
            // hour past it.
            d.player.FirstSession = DateTime::Now().AddHours(-c.hoursAgo);
            rivertow::DM_ship ship;
            ship.isAdsShip = true;
            ship.isOpen = c.adsShipOpen;
            d.ships = {ship};
        });
        rivertow::NoAdsButton* b = Button();
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        EXPECT_EQ(b->gameObject()->activeSelf(), c.visible) << c.region << " " << c.hoursAgo;
        EXPECT_EQ(Record(kNoAds).IsActive, c.active) << c.region << " " << c.hoursAgo;
    }
}

TEST_F(NoAdsTest, OwningNoAdsHidesTheButton) {
    Build({Offer(kNoAds, OfferGroupType::Group_2, 86400)},
          [](rivertow::DataManager& d) { d.player.NoAds = true; });
    rivertow::NoAdsButton* b = Button();
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
