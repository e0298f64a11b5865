#pragma once
// One row of the ship list: a ship with its flag, icon, name, level and health, shown open
// (bought) or closed, with its price in the ship's own currency (silver, gold or a count of
// watched videos) and the buy buttons of a selected row that can be bought.
//
// A row whose previous ship in the list still has a part to upgrade is held by the
// previous-ship lock (unless a premium ship further on is already owned); such a row cannot
// be bought. Buying itself is the list's business: every buy button runs the list's callback.
#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
struct DM_ship;

// How a ship is paid for.
enum class PriceType : std::int32_t { Silver = 0, Gold = 1, Ads = 2 };

class ShipList_Item : public engine::Component {
  public:
    // Display parts (scene data; every one optional).
    engine::Ref<engine::GameObject> OpenView, ClosedView, LockPanel, LockPanel2, PrewLockPanel;
    engine::Ref<engine::GameObject> BuyContainer;
    engine::Ref<engine::Button> SilverBuyButton, GoldBuyButton;
    engine::Ref<engine::GameObject> AdsBlock, AdsBackground;
    engine::Ref<engine::Button> ShowAdsButton, ClaimAdsButton;
    engine::Ref<engine::Slider> AdsProgress;
    engine::Ref<engine::GameObject> AdsProgressFill;
    engine::Ref<engine::Text> AdsCountText;
    engine::Ref<engine::GameObject> PremiumPanel, GoldIcon, SilverIcon;
    engine::Ref<engine::Text> Heals;
    engine::Color LowColor = engine::Color::red();
    engine::Color HighColor = engine::Color::green();
    engine::Ref<engine::Text> Level, Level2, Cost, Name;
    engine::Ref<engine::Image> Flag, Icon;
    engine::Ref<engine::GameObject> BusyIcon, SelectBorder, CurrentPanel, NoticeUniversal;
    engine::Ref<engine::Button> RowButton;  // the row's own click

    // State.
    DM_ship* _ship = nullptr;
    DM_ship* _PrewShip = nullptr;
    bool isCurrent = false;
    bool isLockCloseShip = false;
    bool isPrewLock = false;
    bool IsRent = false;
    PriceType m_PriceType = PriceType::Silver;
    bool IsBuyable() const { return isCanBuy; }

    void Set(DataManager* data, DM_ship* ship, DM_ship* PrewShip, bool isCurrent, bool isLockCloseShip,
             bool isPrevLock, std::function<void(ShipList_Item*)> callback,
             std::function<void()> buyCallback);
    void Redraw(bool isCurrent);
    void Redraw() { Redraw(isCurrent); }
    void Select();
    void Deselect();
    void Click();
    void BuyShipButtonClick();
    void ShowAds();
    void AdsShowed();

    static PriceType PriceTypeOf(const DM_ship& ship);

    void Awake() override;
    void OnDisable() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    void animateScale(bool selecting);
    DataManager* _data = nullptr;
    bool isCanBuy = true;
    std::function<void(ShipList_Item*)> _callback;
    std::function<void()> _buyCallback;
    engine::Sequence _scaleAnim;
    bool clickBound_ = false;
};

}  // namespace rivertow
