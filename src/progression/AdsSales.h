#pragma once
// AdsSales: the video packs of the shop's sale box (its video layout), in two slots of two
// packs each: a slot shows its second pack once its first is claimed. AdsSaleUIItem is one
// pack: videos watched towards it, then its rewards claimed through the pack form of the
// confirmation window.
#include <vector>

#include "platform/Platform.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace rivertow {

class DataManager;
class AdsSales;
struct DM_AdsPack;

class AdsSaleUIItem : public engine::Component {
  public:
    int m_ID = 0;  // position of the pack in DataManager::AdsPacks
    engine::Ref<engine::Button> m_AdsButton;
    engine::Ref<engine::GameObject> m_ProgressObject, m_ClaimBtnObject;
    engine::Ref<engine::Text> m_ProgressText, m_PackName;
    engine::Ref<engine::Slider> m_Progress;
    engine::Ref<engine::Image> m_Icon;

    engine::Ref<DataManager> m_Data;
    bool m_IsWaitAds = false;
    bool m_IsRewardAvailable = false;
    engine::Ref<AdsSales> m_ParentScript;

    // The pack, or null when m_ID names none.
    DM_AdsPack* GetPackData() const;
    void Init(DataManager* _data, AdsSales* _parentScript);
    void SetState();
    void AdsButtonClick();
    void QuestWindowCallback();
    void ShowAds();
    void AdsShowed();
    void ClaimReward();

    void Reflect(engine::FieldVisitor& v) override;
};

class AdsSales : public engine::Component {
  public:
    std::vector<engine::Ref<AdsSaleUIItem>> m_Items;
    engine::Ref<DataManager> m_Data;

    void InitPacks();
    void RefreshPacks() { InitPacks(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
};

}  // namespace rivertow
