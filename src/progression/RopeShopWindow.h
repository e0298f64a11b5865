#pragma once
// The rope shop: tow ropes are player-wide and bought strictly in list order, so only the
// first rope not yet bought can be bought; the best rope in use is the last of the leading
// run of bought ropes.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ProgressBarSliders.h"

namespace rivertow {

class DataManager;
class UpgradeMenu;
struct DM_rope;

class RopeList_item : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> costPanel, AvaiblePanel, SelectedPanel, LockPanel;
    engine::Ref<engine::Text> Cost;
    engine::Ref<engine::Image> Icon;
    engine::Color NormalColor = engine::Color::white();
    engine::Color AvaibleColor = engine::Color::gray();
    DM_rope* _dm_rope = nullptr;
    bool isPayAvaible = false;

    void Init(DM_rope* rope, bool isPayAvaible, bool isSelected,
              std::function<void(RopeList_item*)> callback);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::function<void(RopeList_item*)> _callback;
    bool bound_ = false;
};

class RopeShopWindow : public engine::Component {
  public:
    engine::Ref<UpgradeMenu> upgradeMenu;
    std::vector<engine::Ref<RopeList_item>> Ropes;
    engine::Ref<engine::Image> IconWinch;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> LevelT, DescriptionT, CostT;
    engine::Ref<ProgressBarSliders> ProgressBar;
    engine::Ref<engine::GameObject> NotifyObject;
    engine::SceneEvent<> onRopeChange;

    engine::Ref<RopeList_item> currentRopeItem;
    int CurrentIdWinch = -1;

    void Init();
    void Open();
    void Select(RopeList_item* row);
    void PayRope();
    void CheckAvaibleRope();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    DataManager* _data = nullptr;
};

}  // namespace rivertow
