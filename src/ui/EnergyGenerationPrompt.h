#pragma once
// EnergyGenerationPrompt: the info bubble about energy generation. Its open button toggles
// it (a grow-and-fade in over 0.25 s, a shrink-and-fade out over 0.05 s; each toggle stops
// the running animation first, so a quick second tap reverses it from where it stands); a
// press anywhere else closes it. It shows the no-connection text and icon, or the energy
// icon, from the server-time connectivity (InternetStatus).
#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class EnergyGenerationPrompt : public engine::Component {
  public:
    engine::Ref<engine::Button> m_OpenButton;
    engine::Ref<engine::RectTransform> m_Container;
    engine::Ref<engine::GameObject> m_NoInternetText;
    engine::Ref<engine::GameObject> m_NoInternetIcon;
    engine::Ref<engine::GameObject> EnergyIcon;
    engine::Ref<engine::CanvasGroup> m_CG;
    bool m_IsOpen = false;
    bool m_HasServerStatus = false;  // InternetStatus has been told by the server-time service

    void Toggle();
    void Close();
    void InternetStatus(bool _isConnected);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void animate(float scale, float alpha, float duration);
    void showConnection(bool _isConnected);
    engine::Sequence m_Animation;
};

}  // namespace rivertow
