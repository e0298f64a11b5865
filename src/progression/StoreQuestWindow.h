#pragma once
// StoreQuestWindow: the shop's confirmation pop-up, in three forms: a product with its payout
// list, a currency exchange with a price (Yes stays disabled while the balance is short; the
// caller's callback pays), and a video-paid pack with its rewards and either its video or its
// claim button. Yes runs the kept callback once, then closes the pop-up.
#include <functional>
#include <string>
#include <vector>

#include "core/records/DM_offer.h"
#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/WidgetsFwd.h"

namespace rivertow {

class DataManager;
class StoreBase;
struct StoreProduct;
class WindowButton;

class StoreQuestWindow : public engine::Component {
  public:
    static StoreQuestWindow* instance() { return _instance.get(); }

    engine::Ref<WindowButton> OpenButton, CloseButton;
    engine::Ref<engine::Button> YesButton;
    // The list form
    engine::Ref<engine::GameObject> MorePanel;
    engine::Ref<engine::Text> Name, Cost2;
    engine::Ref<engine::Image> IconProduct;
    engine::Ref<engine::Transform> ListReward;
    engine::Ref<engine::GameObject> m_AdsButton, m_ClaimButton, m_MoreBuyButton;
    // The single form
    engine::Ref<engine::GameObject> OnePanel;
    engine::Ref<engine::Text> NameMini, Count, Cost;
    engine::Ref<engine::Image> IconProduct2;
    engine::Ref<engine::GameObject> IconCurencyGold, IconCurrencySilver;
    // Row templates (inactive objects with one text each)
    engine::Ref<engine::GameObject> FuelPrefab, BoxPrefab, GoldPrefab, SilverPrefab, ExpPrefab;

    engine::Ref<StoreBase> storeBase;
    engine::Ref<DataManager> _data;
    const StoreProduct* product = nullptr;
    std::function<void()> callback;

    void Init();
    void Open(engine::Image* _icon, const std::string& _name, const std::string& _product_id,
              std::function<void()> Callback);
    void Open(engine::Image* _icon, const std::string& _name, int count, int cost, BankType type,
              std::function<void()> Callback);
    void Open(engine::Image* _icon, const std::string& _name, const std::vector<PackReward>& _rewards,
              bool _isClaim, std::function<void()> _allback);
    void Yes();
    void No();

    // The rows now under ListReward (their texts, in order).
    std::vector<std::string> RowTexts() const;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void clearRows();
    void addRow(engine::GameObject* prefab, int value);
    void openPopup();
    inline static engine::Ref<StoreQuestWindow> _instance;
};

}  // namespace rivertow
