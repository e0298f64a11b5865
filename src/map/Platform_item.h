#pragma once
// One row of the barge window: a barge with its level, how many pieces of the mission's cargo
// it takes, its stability and load bars, how well it suits the current ship, its price and
// the four ways to take it (silver, gold, a rewarded video, free).
//
// Taking a barge goes through one payment path: the barge is charged in its own price type,
// an owned barge (or a free one) is never charged, a barge that takes no piece of the cargo
// cannot be taken at all, and nothing is taken once the window has made its choice.
#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"  // the bar's header reflects slider links inline
#include "platform/ui/Text.h"
#include "ui/ProgressBarSliders.h"

namespace rivertow {

class DataManager;
class Platform_selector;
struct DM_cargo;
struct DM_platform;
struct DM_stantion;

class Platform_item : public engine::Component {
  public:
    int id = 0;  // the row's index in the selector's Items
    DM_platform* dm_platform = nullptr;

    engine::Ref<engine::Text> Name, SilverCost, GoldCost, level, m_CargoCount;
    engine::Ref<engine::GameObject> rentTitle, rentFreeTitle;
    engine::Ref<engine::Image> Icon, IconType, weightIcon, m_CargoIcon;
    std::string lowComp, middleComp, HighComp;  // suitability sprites
    engine::Ref<engine::Button> AdsButton, SilverButton, FreeButton, GoldButton;
    engine::Ref<engine::GameObject> OpenPanel, ClosePanel, NoFreeContainer, AttentionMessage, Glow;
    engine::Ref<ProgressBarSliders> Stability, WeightLoad;
    float per = 0;  // level difference between the current ship and the barge

    // What Init worked out (the bars' values are kept even when the row has no bars).
    float StabilityValue = 0;
    float WeightLoadValue = 0;
    int CargoCount = 0;    // pieces of the mission's cargo the barge takes
    bool CanCarry = true;  // the barge takes at least one piece (always true without a cargo)
    bool isFree = false;   // free barges owned, a price of 0, or the barge is owned

    std::function<void()> callback;  // the selection action of the selector
    DataManager* data = nullptr;
    engine::Ref<Platform_selector> selector;

    void Init(DM_cargo* Cargo, DM_stantion* Stantion, DM_platform* platform, DataManager* _data,
              std::function<void()> _callback, int platformIndex);

    void SelectAds();
    void SelectSilver();
    void SelectGold();
    void SelectFree();
    void CompSwitch();

    // Makes every way to take this row pressable or not (a row that cannot carry the cargo
    // stays locked).
    void SetPayButtonsInteractable(bool on);

    // Reports a gold payment for a barge ("buy_platform") to the analytics builder and the log.
    static void ReportGoldSpent(const DM_platform& p);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    // The common gate of every press: false when the press must do nothing.
    bool mayTake(const char* how) const;
    // Charges the barge in its own price type (nothing for an owned or free barge) and runs
    // the selection action when the charge succeeds.
    void payAndSelect();
    void select();
    bool listenersAdded_ = false;
};

}  // namespace rivertow
