#pragma once
// StoreSalesBox: the shop's sale box of four items. In the video layout it shows the video
// packs; in the product layout it shows product buttons: items 0 and 1 while their product
// is not owned, items 2 and 3 once the product of item 0 or 1 is owned. A purchase re-lays it.
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class StoreButton;

// One item of the sale box: an object holding one product button.
class Sale_Item : public engine::Component {
  public:
    engine::Ref<StoreButton> Button;
    StoreButton* button() const;
    void Reflect(engine::FieldVisitor& v) override;
};

class StoreSalesBox : public engine::Component {
  public:
    engine::Ref<engine::GameObject> m_PurchasePacks, m_AdsPacks;
    std::vector<engine::Ref<Sale_Item>> items;
    int countInit = 0;

    void ItemInit();
    void Init();
    // Binds the product buttons (at creation; the shop's start-up may run it earlier).
    void Bind();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    bool bound_ = false;
    std::vector<const void*> payHooked_;
};

}  // namespace rivertow
