// The group buttons: their icons cycle every 15 s with a scale-out and a scale-in, a group of one
// offer never switches, and a button without offers hides itself.
#include "progression/OfferButton.h"

#include "support/OffersRig.h"

namespace {

using rivertow::DateTime;
using rivertow::OfferGroupType;

class OfferButtonTest : public rigs::OffersRig {};

TEST_F(OfferButtonTest, ThreeOffersCycleTheirIconsAndOneNeverSwitches) {
    std::vector<rivertow::DM_Offer> offers = {
        Offer(kStarter, OfferGroupType::Group_1, 86400), Offer(kCaptain, OfferGroupType::Group_1, 86400),
        Offer(kFestival, OfferGroupType::Group_1, 86400), Offer(kNoAds, OfferGroupType::Group_2, 86400)};
    for (auto& o : offers) o.ActivateOffer();
    // An old player: the no-ads button leaves the no-ads offer running.
    Build(offers, [](rivertow::DataManager& d) { d.player.FirstSession = DateTime::Now().AddDays(-2); });
    ASSERT_EQ(group1->m_AvailableOffers.size(), 3u);
    ASSERT_EQ(group2->m_AvailableOffers.size(), 1u);
    auto icon = [&](std::size_t i) { return group1->m_AvailableOffers[i].OpenButtonIcon.get(); };
    EXPECT_TRUE(icon(0)->activeSelf());
    EXPECT_FALSE(icon(1)->activeSelf());
    engine::GameObject* single = group2->m_AvailableOffers.at(0).OpenButtonIcon.get();
    Step(60 * 15 + 2, 1.0f / 60);  // just past 15 s
    EXPECT_EQ(group1->GetOpenIndex(), 1);
    // The new icon grows from nothing while the old one shrinks first.
    EXPECT_TRUE(icon(1)->activeSelf());
    EXPECT_LT(icon(0)->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(icon(1)->transform()->localScale().x, 0.0f);
    Step(36);  // 0.6 s: both halves done
    EXPECT_FALSE(icon(0)->activeSelf());
    EXPECT_FLOAT_EQ(icon(1)->transform()->localScale().x, 1.0f);
    Step(60 * 30);
    EXPECT_EQ(group1->GetOpenIndex(), 0);  // 2, then wrapped to the first
    EXPECT_TRUE(icon(0)->activeSelf());
    EXPECT_EQ(group2->GetOpenIndex(), 0);
    EXPECT_TRUE(single->activeSelf());
}

TEST_F(OfferButtonTest, WithoutOffersTheButtonHidesItself) {
    auto starter = Offer(kStarter, OfferGroupType::Group_1, 86400);
    starter.ActivateOffer();
    Build({starter});
    EXPECT_TRUE(group1->gameObject()->activeSelf());
    group1->SetAvailableOffers({});
    Step();
    EXPECT_FALSE(group1->gameObject()->activeSelf());
}

}  // namespace
