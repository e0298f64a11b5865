#pragma once
// Loot boxes earned with videos (the shop's product layout): StoreBox_item stands for one box
// of DataManager::Boxes and grants one box of that kind after neededCountReward videos; the
// box goes to the save's box list (opening it is the loot-box window's business).
// StoreBoxes_item hands the data store to its items.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/WidgetsFwd.h"

namespace rivertow {

class DataManager;
struct DM_box;

class StoreBox_item : public engine::Component {
  public:
    int id = 0;  // position of the box in DataManager::Boxes
    engine::Ref<engine::Slider> Progress;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> RewardButton;
    const engine::AudioClip* SoundClaim = nullptr;
    bool isUseInterAds = false;

    engine::Ref<DataManager> _data;
    bool isRewardDone = false;
    bool isWaitAds = false;

    DM_box* Box() const;
    void Init(DataManager* _d);
    void SetState();
    void Click();
    void AdsShowed();
    void RewardClick();
    void Sound();

    void Reflect(engine::FieldVisitor& v) override;
};

class StoreBoxes_item : public engine::Component {
  public:
    std::vector<engine::Ref<StoreBox_item>> Boxes;
    engine::Ref<DataManager> _data;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace rivertow
