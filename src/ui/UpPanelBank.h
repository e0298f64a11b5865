#pragma once
// UpPanelBank: the bank panel at the top of the menu and map scenes. It switches between its
// layouts (the captain windows show another set of balances), gives the flying currency
// icons the bank icon of each currency, and drives the silver-offer badge.
#include <vector>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

class DataManager;

enum class UpPanelStateType { Default = 0, Captain = 1 };

class UpPanelBank : public engine::Component {
  public:
    struct BankObject {
        engine::Ref<engine::GameObject> Obj;
        bool IsActive = true;
        void Reflect(engine::FieldVisitor& v) { v.field("Obj", Obj).field("IsActive", IsActive); }
    };
    struct UpPanelState {
        UpPanelStateType StateType = UpPanelStateType::Default;
        std::vector<BankObject> StateObjects;
        void Reflect(engine::FieldVisitor& v);
    };
    struct CurrencyIcon {
        BankType Type = BankType::Silver;
        engine::Ref<engine::RectTransform> IconTransform;
        void Reflect(engine::FieldVisitor& v) { v.field("Type", Type).field("IconTransform", IconTransform); }
    };

    static UpPanelBank* Instance() { return _instance.get(); }

    UpPanelStateType m_StartState = UpPanelStateType::Default;
    std::vector<UpPanelState> m_States;
    std::vector<CurrencyIcon> m_IconsData;
    // The silver offer's badge object, optional: shown or hidden as the badge's state.
    engine::Ref<engine::GameObject> m_SilverNotice;
    // The shop window's object, optional (its shop component scrolls the pages).
    engine::Ref<engine::GameObject> m_Store;
    engine::Ref<DataManager> m_Data;

    const UpPanelState* currentState() const;
    UpPanelStateType currentStateType() const;

    void SetState(UpPanelStateType _newType);
    void UpdateState();
    engine::RectTransform* GetIconTransform(BankType _type) const;
    void UpdateMarkers();
    void ScrollStoreToPage();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    int m_currentState = -1;
    inline static engine::Ref<UpPanelBank> _instance;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::UpPanelStateType> {
    static constexpr std::array<const char*, 2> names{"Default", "Captain"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::UpPanelStateType)
