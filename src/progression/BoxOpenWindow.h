#pragma once
// BoxOpenWindow: the box-opening panel. When it shows, the continue button waits 2 s of game
// time (so a tap meant for the open button does not dismiss the rewards unseen); the video
// button doubles the shown rewards once.
#include "platform/Platform.h"
#include "platform/ui/Button.h"

namespace rivertow {

class BoxWindows;

class BoxOpenWindow : public engine::Component {
  public:
    engine::Ref<BoxWindows> m_ParentScript;
    engine::Ref<engine::Button> m_AdsMultiplierButton, m_ContinueButton;
    engine::Ref<engine::GameObject> m_ClaimText;
    int m_RewardMultiplier = 2;
    float ContinueDelay = 2;  // game seconds

    void ShowAds();
    void Close();
    bool IsWaitingAds() const { return waitAds_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool waitAds_ = false;
    std::uint64_t delay_ = 0;
};

}  // namespace rivertow
