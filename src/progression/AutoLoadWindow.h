#pragma once
// AutoLoadWindow: the yard's "Load all". Instead of moving the cargo onto the barge with the
// crane, the player lets the yard place the whole load at once (CargoLoadSpawner::CargoPlaceAds),
// paid with gold or a video from a small prompt; a player who owns the auto-load unlock loads
// from the button itself, for nothing and without the prompt, and so does a new player in the
// yard of the main tutorial.
//
// The yard has no window tree, so the prompt is a panel this component shows and hides.
// Gold spent and the video count are saved at once.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class IPlatformSpawner;
class PlatformController;

class AutoLoadWindow : public engine::Component {
  public:
    engine::Ref<engine::Button> m_GoldButton, m_AdsButton;
    engine::Ref<engine::Button> m_OpenButton;   // the yard's "Load all"
    engine::Ref<engine::Button> m_CloseButton;  // closes the prompt
    engine::Ref<engine::GameObject> m_Prompt;
    engine::Ref<IPlatformSpawner> platformSpawner;
    engine::Ref<engine::GameObject> m_AdsIcon, m_NoAdsIcon;
    engine::Ref<engine::Text> m_GoldPriceText;
    int m_GoldAutoLoadPrice = 200;

    engine::Ref<DataManager> m_Data;
    bool m_CargoCountChanged = false;
    bool m_IsAdsLoaded = false;

    // Bound by the scene's start-up list once the crane and the barge spawner have started.
    void Init();
    void SetState();
    // The "Load all" press: the free load when unlocked, else the prompt.
    void OpenButtonClick();
    void OpenPrompt();
    void ClosePrompt();
    void ResetOpenButton(bool _isOpen, bool _isEmpty);
    void CargoCountChanged(float _count);
    void GoldButtonClick();
    void AdsButtonClick();
    void AdsShowed();
    void AutoLoadCargo();
    void CargoCrafted();
    // The auto-load unlock was bought.
    void AutoLoadPayed();

    bool IsPromptShown() const { return m_Prompt && m_Prompt->activeSelf(); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void ListenBarge(PlatformController* p);
    engine::Ref<PlatformController> barge_;
    bool waitAds_ = false;
    bool inited_ = false;
};

}  // namespace rivertow
