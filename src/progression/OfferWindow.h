#pragma once
// OfferWindow: the available offers of one group at a time in a snapping carousel, each with
// its countdown. It rebuilds itself at start-up and after every purchase of an offer; with no
// available offer it hides its group buttons and closes. Opened by the group buttons of the
// menu (OfferButton), each on its own group.
#include <vector>

#include "core/records/DM_offer.h"
#include "platform/Platform.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
}

namespace rivertow {

class DataManager;
class OfferButton;
class OfferItem;
class ScrollRectSnapTo;

// One offer slot: its card, the icon that stands for it on its group button, and its record.
struct OfferData {
    engine::Ref<OfferItem> OfferUI;
    engine::Ref<engine::GameObject> OpenButtonIcon;
    DM_Offer* Data = nullptr;  // set at run time
    void Reflect(engine::FieldVisitor& v);
    bool operator==(const OfferData& o) const { return OfferUI.get() == o.OfferUI.get(); }
};

struct GroupButton {
    OfferGroupType GroupType = OfferGroupType::Group_1;
    engine::Ref<OfferButton> OpenButton;
    void Reflect(engine::FieldVisitor& v);
};

class OfferWindow : public engine::Component {
  public:
    // Settings
    std::vector<OfferData> m_Offers;
    engine::Ref<ScrollRectSnapTo> m_ScrollSnapScript;
    std::vector<GroupButton> m_OfferButtons;
    engine::Ref<engine::Button> m_CloseButton;

    // State
    std::vector<OfferData> m_AvailableOffers;
    engine::Ref<DataManager> m_Data;
    engine::Sequence m_UpdateSequence;
    OfferGroupType m_CurrentGroupType = OfferGroupType::Group_1;

    const std::vector<OfferData>& GetAvailableOffers() const { return m_AvailableOffers; }

    void Init();
    void CheckOffers(bool _isPayed);
    void SetGroupToOpen(OfferGroupType _groupType);
    void UpdateOffers();
    void InitOfferButtons();
    void OfferPayed();
    // Shows the window on a group (what a group button's click does).
    void OpenGroup(OfferGroupType _groupType);
    void Close();

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    bool initStarted_ = false;
    std::vector<const void*> payHooked_;
};

}  // namespace rivertow
