#pragma once
// FlagsWindow: one panel per flag slot of the player. A flag is bought for 300 gold and then
// activated on the ship; the window offers itself through the prompt queue to a player who owns
// flags or can afford one, until a flag is active.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class WindowButton;
struct DM_FlagSlot;

// One slot's panel (filled in at run time from the slot of the same index).
struct FlagPanel {
    DM_FlagSlot* Data = nullptr;
    engine::Ref<engine::Text> Count;
    engine::Ref<engine::Button> BuyButton, ActivateButton;
    engine::Ref<engine::GameObject> ActivatedObject, ActivaIcon;
    void Reflect(engine::FieldVisitor& v);
};

class FlagsWindow : public engine::Component {
  public:
    static constexpr int kFlagPrice = 300;

    std::vector<FlagPanel> m_Panels;
    engine::Ref<WindowButton> m_OpenButton;
    int PromptPriority = 0;

    engine::Ref<DataManager> m_Data;

    // Start-up entry of the scene's start-up list.
    void MyAwake();
    void SetData();
    void SetPanelState(FlagPanel& _panel);
    void BuyFlag(int _slotIndex);
    void ActivateFlag(int _slotIndex);
    // Queues the window when it has something to offer (scene-bound).
    void AutoOpen();

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void listen(bool on);
    bool listening_ = false;
    bool bound_ = false;
};

}  // namespace rivertow
