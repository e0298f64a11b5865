#pragma once
// OfferButton: a group button of the offer window. It shows while its group has available
// offers, cycles through their icons every m_OfferIconSwitchTime seconds (a scale-out of the
// old icon, then a scale-in of the new one) and shows the current offer's countdown.
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "progression/OfferWindow.h"

namespace engine {
class Text;
}

namespace rivertow {

class OfferButton : public engine::Component {
  public:
    // Settings
    engine::Ref<engine::Text> m_TimerText;
    float m_OfferIconSwitchTime = 15;
    std::vector<engine::Ref<engine::GameObject>> m_Icons;  // not read

    // State
    std::vector<OfferData> m_AvailableOffers;
    OfferData m_CurrentOffer;
    float m_SwitchTimer = 0;
    int m_IconIndex = 0;

    int GetOpenIndex() const { return m_IconIndex; }
    void SetAvailableOffers(const std::vector<OfferData>& _offers);
    void SwitchIcon();
    void AnimateSwitch(engine::GameObject* _oldIcon, engine::GameObject* _newIcon);

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Sequence switch_;
};

}  // namespace rivertow
