/*
 * Fills and repaints one row, and turns its button presses into calls to the owner. Set stores the
 * ship and the two callbacks and runs Redraw, which derives what is visible from the ship record
 * and leaves the result of the previous-ship check in isCanBuy. Select reads that flag later to
 * decide whether the buy area may open, so a row has to be drawn before it is selected. Silver,
 * gold and claim presses go out through _buyCallback, while a watched video is counted here, saved
 * and drawn at once.
 */
#include "progression/ShipList_Item.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/NumberFormat.h"
#include "services/AppLovinBase.h"

namespace rivertow {

namespace {

// A null reference is skipped here and in the two helpers below, so Redraw can address a part
// without checking that the scene supplies it.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->set_text(s);
}

}  // namespace

// Premium is tested first, so a ship flagged both premium and ads is priced in gold.
PriceType ShipList_Item::PriceTypeOf(const DM_ship& ship) {
    if (ship.isPremium) return PriceType::Gold;
    if (ship.isAdsShip) return PriceType::Ads;
    return PriceType::Silver;
}

void ShipList_Item::Reflect(engine::FieldVisitor& v) {
    v.field("OpenView", OpenView)
        .field("ClosedView", ClosedView)
        .field("LockPanel", LockPanel)
        .field("LockPanel2", LockPanel2)
        .field("PrewLockPanel", PrewLockPanel)
        .field("BuyContainer", BuyContainer)
        .field("SilverBuyButton", SilverBuyButton)
        .field("GoldBuyButton", GoldBuyButton)
        .field("AdsBlock", AdsBlock)
        .field("AdsBackground", AdsBackground)
        .field("ShowAdsButton", ShowAdsButton)
        .field("ClaimAdsButton", ClaimAdsButton)
        .field("AdsProgress", AdsProgress)
        .field("AdsProgressFill", AdsProgressFill)
        .field("AdsCountText", AdsCountText)
        .field("PremiumPanel", PremiumPanel)
        .field("GoldIcon", GoldIcon)
        .field("SilverIcon", SilverIcon)
        .field("Heals", Heals)
        .field("LowColor", LowColor)
        .field("HighColor", HighColor)
        .field("Level", Level)
        .field("Level2", Level2)
        .field("Cost", Cost)
        .field("Name", Name)
        .field("Flag", Flag)
        .field("Icon", Icon)
        .field("BusyIcon", BusyIcon)
        .field("SelectBorder", SelectBorder)
        .field("CurrentPanel", CurrentPanel)
        .field("NoticeUniversal", NoticeUniversal)
        .field("RowButton", RowButton);
}

// Three buttons share one handler because the price type is settled by Redraw, which shows the
// button that fits; the handler itself doesn't need to know which was pressed.
void ShipList_Item::Awake() {
    const engine::Delegate<> buy(this, &ShipList_Item::BuyShipButtonClick);
    if (SilverBuyButton) SilverBuyButton->onClick.AddListener(buy);
    if (GoldBuyButton) GoldBuyButton->onClick.AddListener(buy);
    if (ClaimAdsButton) ClaimAdsButton->onClick.AddListener(buy);
    if (ShowAdsButton) ShowAdsButton->onClick.AddListener(engine::Delegate<>(this, &ShipList_Item::ShowAds));
}

// Hiding the row also closes its buy area, which then stays closed until the next Select.
void ShipList_Item::OnDisable() {
    Show(BuyContainer, false);
}

// Binds the row to a ship and may be called again to refill it. The fields Redraw reads (ship,
// previous ship, both lock flags, price type) must be stored before it runs. With a null ship the
// method stops early: nothing is redrawn and the callbacks are left as they were.
void ShipList_Item::Set(DataManager* data, DM_ship* ship, DM_ship* PrewShip, bool current, bool lockCloseShip,
                        bool isPrevLock, std::function<void(ShipList_Item*)> callback,
                        std::function<void()> buyCallback) {
    _data = data;
    _ship = ship;
    _PrewShip = PrewShip;
    isLockCloseShip = lockCloseShip;
    isPrewLock = isPrevLock;
    if (!ship) return;
    m_PriceType = PriceTypeOf(*ship);
    Redraw(current);
    if (RowButton) {
        // Under isLockCloseShip an unowned ship can't be clicked at all; an owned one stays
        // clickable.
        RowButton->set_interactable(!isLockCloseShip || ship->isOpen);
        // One click handler however often the row is filled; it calls the latest callback.
        if (!clickBound_) {
            clickBound_ = true;
            // The listener holds a Ref and tests it, so a click that arrives after the row is gone
            // does nothing.
            engine::Ref<ShipList_Item> self(this);
            RowButton->onClick.AddListener(engine::Delegate<>(this, "row", [self] {
                if (self && self->_callback) self->_callback(self.get());
            }));
        }
    }
    _callback = std::move(callback);
    _buyCallback = std::move(buyCallback);
    // The notice is decided here and not in Redraw, so a change of isOpen reaches it only through
    // another Set.
    Show(NoticeUniversal, !IsRent && !ship->isOpen);
}

void ShipList_Item::Redraw(bool current) {
    isCurrent = current;
    if (!_ship) return;
    const DM_ship& s = *_ship;
    Show(OpenView, s.isOpen);
    Show(ClosedView, !s.isOpen);
    Show(LockPanel, isLockCloseShip && !s.isOpen);
    Show(LockPanel2, isLockCloseShip && !s.isOpen);

    // The previous-ship lock: lifted by an owned premium ship at or after this one.
    bool lockShown = false;
    if (_PrewShip && _data) {
        const auto& ships = _data->ships;
        // The search compares addresses, so _ship has to point into _data->ships. For a list A, B,
        // C where C is an owned premium ship, row B scans B and C, finds C and drops its lock; an
        // owned premium ship placed before B would not count. If the ship isn't in the list the
        // scan covers nothing and the lock stays. A lifted isPrewLock stays false until the next
        // Set.
        auto at = std::find_if(ships.begin(), ships.end(), [&](const DM_ship& o) { return &o == _ship; });
        const bool premiumOwned =
            std::any_of(at, ships.end(), [](const DM_ship& o) { return o.isPremium && o.isOpen; });
        if (premiumOwned)
            isPrewLock = false;
        else
            lockShown = isPrewLock && _PrewShip->isAvaibleUpgrade() && !s.isPremium && !s.isAdsShip;
    }
    Show(PrewLockPanel, lockShown);
    // Select reads this, so the lock panel and the buy area can't disagree about the same row.
    isCanBuy = !lockShown;

    if (Heals) {
        // The text shows the health as it is, while the colour factor is clamped: 45 gives "45%"
        // and a blend of 0.45, and anything above 100 stays at HighColor.
        Heals->set_text(engine::FormatNumber(s.currentHeals, "N0") + "%");
        Heals->set_color(
            engine::Color::Lerp(LowColor, HighColor, std::clamp(s.currentHeals / 100.0f, 0.0f, 1.0f)));
    }
    const std::string level = (_data ? _data->getPrefix(DM_Prefix::PrefixType::lvl) + " " : std::string()) +
                              std::to_string(s.level);
    SetText(Level, level);
    SetText(Level2, level);
    SetText(Cost, std::to_string(s.SilverCost));
    // For an ads ship SilverCost holds the number of videos needed, not silver: 2 watched of 5
    // reads "2/5" and sets the slider to 0.4.
    SetText(AdsCountText, std::to_string(s.adsCount) + "/" + std::to_string(s.SilverCost));
    if (s.isAdsShip && AdsProgress) {
        // A cost of zero would divide by zero, so the slider then keeps its earlier value.
        if (s.SilverCost != 0)
            AdsProgress->set_value(static_cast<float>(s.adsCount) / static_cast<float>(s.SilverCost));
        AdsProgress->set_enabled(true);
        Show(AdsProgressFill, !s.isOpen);
    }

    if (Flag && !s.Flag.empty()) Flag->set_sprite(s.GetFlag());
    if (Icon) Icon->set_sprite(s.getIcon());
    SetText(Name, s.getName());
    Show(BusyIcon, s.isBusy);

    const PriceType pt = m_PriceType;
    Show(PremiumPanel, pt == PriceType::Gold);
    Show(GoldIcon, pt == PriceType::Gold);
    Show(SilverIcon, pt == PriceType::Silver);
    if (Cost) Cost->gameObject()->SetActive(pt != PriceType::Ads);
    Show(AdsBlock, pt == PriceType::Ads);
    Show(AdsBackground, pt == PriceType::Ads);
    // Exactly one of the two video buttons shows for an ads ship: watch while the count is short,
    // claim once it reaches the cost.
    const bool needsVideos = s.adsCount < s.SilverCost;
    ShowButton(ShowAdsButton, pt == PriceType::Ads && needsVideos);
    ShowButton(ClaimAdsButton, pt == PriceType::Ads && !needsVideos);
    Show(CurrentPanel, isCurrent);
    ShowButton(SilverBuyButton, !s.isOpen && pt == PriceType::Silver);
    ShowButton(GoldBuyButton, !s.isOpen && pt == PriceType::Gold);
}

// BuyContainer must be switched on before animateScale, which does nothing while it is inactive.
// An owned or locked row therefore gets the border but no bounce.
void ShipList_Item::Select() {
    Show(SelectBorder, true);
    Show(BuyContainer, isCanBuy && _ship && !_ship->isOpen);
    animateScale(true);
}

void ShipList_Item::Deselect() {
    Show(SelectBorder, false);
    animateScale(false);
}

// Plays a short vertical bounce on a row whose buy area is open. The running sequence is killed
// first so that two never drive the same scale, and both new ones end at 1.0, which also corrects
// a scale left halfway by the kill.
void ShipList_Item::animateScale(bool selecting) {
    if (!_ship || _ship->isOpen || !BuyContainer || !BuyContainer->activeSelf()) return;
    _scaleAnim.Kill();
    engine::Transform* t = transform();
    using engine::Ease;
    using engine::Tweens;
    _scaleAnim = Tweens::Sequence();
    if (selecting) {
        _scaleAnim.Append(Tweens::DOScaleY(t, 1.05f, 0.1f).SetEase(Ease::OutCubic))
            .Append(Tweens::DOScaleY(t, 0.975f, 0.15f).SetEase(Ease::InCubic))
            .Append(Tweens::DOScaleY(t, 1.0f, 0.1f).SetEase(Ease::OutCubic));
    } else {
        // The test at the top needs the container active, so it is hidden only here, after that
        // test has passed.
        Show(BuyContainer, false);
        _scaleAnim.Append(Tweens::DOScaleY(t, 0.975f, 0.1f).SetEase(Ease::InCubic))
            .Append(Tweens::DOScaleY(t, 1.0f, 0.15f).SetEase(Ease::OutCubic));
    }
}

void ShipList_Item::Click() {
    if (RowButton) RowButton->Click();
}

void ShipList_Item::BuyShipButtonClick() {
    if (_buyCallback) _buyCallback();
}

// Requests a video for this ship; the count rises only in the callback, not on the press.
void ShipList_Item::ShowAds() {
    if (!_ship) return;
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!ads) {
        engine::Log::Info("ShipList_Item: no advertising facade; video press ignored");
        return;
    }
    const std::string placement = "ads_ship_" + _ship->Name;
    engine::Ref<ShipList_Item> self(this);
    // The row may be destroyed while the video plays; the Ref then tests false and nothing is
    // counted.
    auto showed = [self] {
        if (self) self->AdsShowed();
    };
    // An interstitial stands in only when no rewarded video is ready and an interstitial is. It
    // counts the same, since both paths use one callback. In the other cases the rewarded request
    // is made, even if neither is ready.
    if (!ads->isRewardReadyBool && ads->isInterReady()) {
        ads->SetInterCallback(showed, nullptr, nullptr);
        ads->ShowInterstitialAd(placement, true, false);
        return;
    }
    ads->ShowRewardAd(showed, nullptr, placement);
}

// Counts one video, saves and redraws. With a cost of 3, the step from 2 to 3 swaps the watch
// button for the claim button; the ship itself is still bought through BuyShipButtonClick.
void ShipList_Item::AdsShowed() {
    if (!_ship) return;
    _ship->adsCount += 1;
    if (_data) _data->SaveData(true);
    Redraw(false);
}

REGISTER_COMPONENT(ShipList_Item) {
    t.method("Select", &ShipList_Item::Select)
        .method("Deselect", &ShipList_Item::Deselect)
        .method("Click", &ShipList_Item::Click)
        .method("BuyShipButtonClick", &ShipList_Item::BuyShipButtonClick)
        .method("ShowAds", &ShipList_Item::ShowAds);
}

}  // namespace rivertow
