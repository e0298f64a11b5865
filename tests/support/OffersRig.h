/*
 * Puts the shipped offer windows on a test-made store and swaps the prompt queue service for one
 * that keeps a list. SetUp starts the engine and installs the queue, and a test then calls Build
 * with its offers before using any lookup, since the window pointers are null until then. Lookups
 * and purchases go by product id, read from the same store and cards the windows use. TearDown
 * hands the service back before the engine stops.
 */
#pragma once
// The menu's offer windows (the shipped prefab) over a store whose offers the test sets, with a
// prompt queue that records what is queued.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/ServiceInterfaces.h"
#include "platform/Engine.h"
#include "platform/WallClock.h"
#include "progression/LastChanceOfferWiindow.h"
#include "progression/NoAdsButton.h"
#include "progression/OfferButton.h"
#include "progression/OfferItem.h"
#include "progression/OfferWindow.h"
#include "progression/ScrollRectSnapTo.h"
#include "progression/StoreButton.h"
#include "support/StoreRig.h"
#include "ui/WindowAutoOpen.h"

namespace rigs {

class RecordingQueue : public rivertow::IPromptQueue {
  public:
    // Keeps call order and repeats, so a window queued twice shows up as two entries.
    void AddWindowToOpen(engine::Object* o, int priority) override { queued.emplace_back(o, priority); }
    std::vector<std::pair<engine::Object*, int>> queued;
    // Static because the installed lambda captures nothing and can reach the running test's queue
    // only through here.
    inline static RecordingQueue* current = nullptr;
};

class OffersRig : public ::testing::Test, public StoreRig {
  protected:
    void SetUp() override {
        StartEngine();
        RecordingQueue::current = &queue;
        rivertow::ServiceLookup<rivertow::IPromptQueue>::Install(
            []() -> rivertow::IPromptQueue* { return RecordingQueue::current; });
    }
    void TearDown() override {
        // The real lookup goes back first, so nothing resolved from here on, engine shutdown
        // included, reaches the test's queue, which dies with the fixture.
        rivertow::ServiceLookup<rivertow::IPromptQueue>::Install(
            []() -> rivertow::IPromptQueue* { return rivertow::WindowAutoOpen::Instance(); });
        RecordingQueue::current = nullptr;
        StopEngine();
    }

    // An offer selling `product`, of `group`, lasting `seconds` once activated.
    static rivertow::DM_Offer Offer(const std::string& product, rivertow::OfferGroupType group, float seconds,
                                    int gold = 10) {
        // One id serves as both ID and PurchaiseID, so a single string finds the offer in the
        // store and its card in the windows.
        rivertow::DM_Offer o;
        o.ID = product;
        o.PurchaiseID = product;
        o.GroupType = group;
        o.AvailableTime = seconds;
        o.DiscountPercent = 30;
        o.m_Rewards = {{rivertow::BankType::Gold, gold}};
        return o;
    }
    // The prefab's four cards sell these products, in this order.
    static constexpr const char* kStarter = "starter_pack_kettlow";
    static constexpr const char* kCaptain = "captain_big_offer_kettlow";
    static constexpr const char* kFestival = "river_festival_kettlow";
    static constexpr const char* kNoAds = "noads_pack_kettlow";

    // The offers are in the store before the prefab is instantiated and its windows initialised.
    // `more` runs after the list is set, so it can still change those offers.
    void Build(std::vector<rivertow::DM_Offer> offers, const StoreFill& more = {}) {
        MakeStore([&](rivertow::DataManager& d) {
            d.Offers = std::move(offers);
            if (more) more(d);
        });
        root = engine::Instantiate("ui/OfferWindows");
        window = root->transform()->Find("OfferWindow")->gameObject()->GetComponent<rivertow::OfferWindow>();
        last = root->transform()
                   ->Find("LastChance")
                   ->gameObject()
                   ->GetComponent<rivertow::LastChanceOfferWiindow>();
        group1 = root->transform()->Find("Group1")->gameObject()->GetComponent<rivertow::OfferButton>();
        group2 = root->transform()->Find("Group2")->gameObject()->GetComponent<rivertow::OfferButton>();
        window->Init();
        last->Init();
        Step(2);
    }
    template <class T>
    T* Part(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // The reference points into the store's offer list, so adding offers can invalidate it. An
    // unknown product throws rather than returning null.
    rivertow::DM_Offer& Record(const std::string& product) {
        for (auto& o : store->Offers)
            if (o.PurchaiseID == product) return o;
        throw std::runtime_error("no offer " + product);
    }
    // The player buys a card's product: the store records it and the button reports the purchase.
    void Buy(rivertow::OfferItem* card) {
        // Recorded before OnPay fires, so listeners already find the product among the paid items;
        // the frame afterwards lets the windows react.
        store->player.AllPayedItems.push_back(card->GetPurchaiseID());
        card->m_StoreButton->OnPay.Invoke();
        Step();
    }
    rivertow::OfferItem* WindowCard(const std::string& product) const {
        for (const auto& s : window->m_Offers)
            if (s.OfferUI->GetPurchaiseID() == product) return s.OfferUI.get();
        return nullptr;
    }
    rivertow::OfferItem* LastCard(const std::string& product) const {
        for (const auto& s : last->m_OfferObjects)
            if (s.OfferUI->GetPurchaiseID() == product) return s.OfferUI.get();
        return nullptr;
    }
    // Product ids in the order the window returns them, so a test can compare the whole list at
    // once.
    std::vector<std::string> Available() const {
        std::vector<std::string> out;
        for (const auto& s : window->GetAvailableOffers()) out.push_back(s.OfferUI->GetPurchaiseID());
        return out;
    }

    RecordingQueue queue;
    engine::GameObject* root = nullptr;
    rivertow::OfferWindow* window = nullptr;
    rivertow::LastChanceOfferWiindow* last = nullptr;
    rivertow::OfferButton* group1 = nullptr;
    rivertow::OfferButton* group2 = nullptr;
};

}  // namespace rigs
