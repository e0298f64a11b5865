#pragma once
// StoreButton: a button that sells one product of the store, optionally after the product
// form of the confirmation window. A one-time product (isOnePay) is recorded in the player's
// StorePayedItem and keeps the button disabled for good; every bought product is recorded
// once in AllPayedItems. OnPay follows each completed purchase (offers, the sale box and the
// auto-load prompt attach to it).
#include <string>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/WidgetsFwd.h"

namespace rivertow {

class DataManager;
class StoreBase;

class StoreButton : public engine::Component {
  public:
    // Settings
    std::string product_id;
    bool isOnePay = false;
    bool isShowQuestWindow = false;
    engine::Ref<engine::Text> Price, Name, RewardCount;
    engine::Ref<engine::Image> Icon;
    const engine::AudioClip* SoundPurchais = nullptr;
    std::string PriceText = "激励获取";  // the price of a video-paid product
    std::string PriceTerm;               // scene: its term; PriceText shows where it has none

    // State
    engine::Ref<StoreBase> storeBase;
    engine::Ref<engine::Button> button;
    engine::Ref<DataManager> _data;
    bool isInit = false;
    bool isPayed = false;
    bool isBound = false;  // the click is bound to the store
    engine::Event<> OnInit;
    engine::Event<> OnPay;

    // Binds the button to the store once (at creation; the sale box may bind it earlier).
    void Bind();
    void StartPurchais();
    void UpdateUI(bool isLock);
    void AddPayedItem();
    void AnimatePurchase();
    void Sound();
    static BankType StringToEnum(const std::string& _type);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

  private:
    void purchase();
    void completed();
    bool ownerKnown_ = false;  // OnInit was raised
};

}  // namespace rivertow
