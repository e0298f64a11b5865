#pragma once
// LastChanceOfferWiindow: once an offer's time has run out it is offered one last time,
// queued in the prompt queue at priority 1. Its close first shows the last-chance overlay;
// closing again (or dismissing the overlay's close) hides it. An offer bought during its time
// gets no last chance.
#include <vector>

#include "platform/Platform.h"
#include "progression/OfferWindow.h"

namespace engine {
class Button;
}

namespace rivertow {

class LastChanceOfferWiindow : public engine::Component {
  public:
    // Settings
    std::vector<OfferData> m_OfferObjects;
    engine::Ref<engine::Button> m_LastChanceClose, m_LastChanceAccept;
    engine::Ref<engine::GameObject> m_LastChanceContainer;

    // State
    engine::Ref<DataManager> m_Data;
    OfferData m_CurrentOffer;
    bool m_IsLastChanceShowed = false;

    void Init();
    void CheckOffers();
    void InitCurrentOffers();
    void CloseLastChanceWindow();
    void CloseOfferWindow();
    void OfferPayed();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;

  private:
    std::vector<const void*> payHooked_;
};

}  // namespace rivertow
