#pragma once
// NoAdsButton: the menu's plain no-ads button. For players who started more than 24 hours ago
// it activates the no-ads offer ("noads_pack_kettlow") and hides itself while that offer runs
// (the offer's own card sells it then); it hides for good once no-ads is owned, and in Russia.
#include "platform/Platform.h"

namespace rivertow {

class NoAdsButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> NoAdsPopUp;

    bool CheckOffer(bool _isFromRussia);
    void HideNoAdsUI();
    void Payed();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;

  private:
    bool hooked_ = false;
};

}  // namespace rivertow
