#pragma once
// The skin shop of the current ship: three skins by slot (standard, silver, gold), each
// bought once in its own currency and then equipped; the equipped skin is the tug's paint and
// stat factor in the voyage.
#include <functional>

#include "core/records/DM_ship.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ProgressBarSliders.h"

namespace rivertow {

class DataManager;
class UpgradeMenu;

class SkinList_item : public engine::Component {
  public:
    engine::Ref<engine::GameObject> BuyedPanel, SelectedPanel, AvaiblePanel, SilverIcon, GoldIcon, Selector;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Cost;
    engine::Ref<engine::Button> button;
    bool isGold = false;
    int idSkin = 0;
    DM_ship::Skin* skin = nullptr;

    void Init(DM_ship::Skin* skin, int current, int cost, std::function<void(SkinList_item*)> callback);
    void Click();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::function<void(SkinList_item*)> _callback;
    bool bound_ = false;
};

class SkinShopWindow : public engine::Component {
  public:
    engine::Ref<UpgradeMenu> upgradeMenu;
    engine::Ref<SkinList_item> GeneralSkin, SilverSkin, GoldSkin;
    engine::Ref<engine::Text> Name, Cost;
    engine::Ref<ProgressBarSliders> SpeedBar, ForceBar, StabilityBar, ReliabilityBar;
    engine::Ref<engine::Button> BuyButton, ApplyButton;
    engine::Ref<engine::GameObject> SilverIcon, GoldIcon;
    engine::SceneEvent<> onSkinChange;

    DM_ship* _ship = nullptr;
    engine::Ref<SkinList_item> CurrentSkin;

    void Init();
    void Open();
    void SelectSkin(SkinList_item* row);
    void BuySkin();
    void Apply();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
};

}  // namespace rivertow
