#pragma once
// OfferItem: one offer card. It shows its record's discount, the amounts of its extra
// rewards and its countdown, and holds the product button that sells the offer. A purchase
// pays the extra rewards on top of the product's own payouts and hides the card.
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/records/DM_types.h"
#include "platform/Platform.h"

namespace engine {
class Text;
}

namespace rivertow {

class DataManager;
class StoreButton;
struct DM_Offer;
struct OfferData;

struct RewardField {
    BankType Type = BankType::Silver;
    engine::Ref<engine::Text> CountField;
    void Reflect(engine::FieldVisitor& v);
};

class OfferItem : public engine::Component {
  public:
    // Settings
    std::string m_PurchaiseID;
    engine::Ref<engine::Text> m_TimerText, m_DiscontText, m_DiscontTextShadow;
    std::vector<RewardField> m_Rewards;
    engine::Ref<StoreButton> m_StoreButton;
    engine::Ref<engine::GameObject> m_TimerContainer;

    // State
    engine::Ref<DataManager> m_Data;
    DM_Offer* m_OfferData = nullptr;  // a record of DataManager::Offers

    const std::string& GetPurchaiseID() const { return m_PurchaiseID; }
    engine::Text* GetTimerText() const { return m_TimerText.get(); }

    void SetUI(const OfferData& _offerData, DataManager* _dataManager);
    void SetTimer(TimeSpan _timeSpan);
    void DisableTimer();
    void Payed();
    void ApplyReward();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
