#pragma once
// StoreButtonGold: one currency exchange of the shop: energy, silver or fuel bought with gold,
// or, for a video button (isAds), got for a rewarded video with a silver price offered when
// no video is available or the last one failed. The shop window pays (PayFromGold,
// PayFromSilver) so the price shown is the price charged.
#include <string>

#include "core/records/DM_types.h"
#include "platform/Platform.h"
#include "platform/ui/WidgetsFwd.h"

namespace rivertow {

class DataManager;
class StoreWindow;

class StoreButtonGold : public engine::Component {
  public:
    enum class ResourceType { Fuel = 0, Box = 1, Silver = 2, Gold = 3, Energy = 4 };

    ResourceType Type = ResourceType::Fuel;
    int RewardCount = 100;
    int CostGold = 0;
    int CostSilver = 0;
    bool isAds = false;
    const engine::AudioClip* SoundPurchais = nullptr;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> CostGoldText, CostSilverText, RewardCountText, TitleText;
    engine::Ref<engine::GameObject> NormalPanel, SilverPanel;
    engine::Ref<engine::Button> button;

    engine::Ref<StoreWindow> _store;
    engine::Ref<DataManager> _data;
    bool isSilver = false;

    void Init(StoreWindow* Store, DataManager* _d);
    void OnClick();
    void updateButton();
    void Sound();
    void Refrash() {}
    // "shop_" and the lower-case name of the resource ("shop_fuel").
    std::string Placement() const;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    bool bound_ = false;
};

}  // namespace rivertow

namespace rivertow {
template <>
struct EnumNames<rivertow::StoreButtonGold::ResourceType> {
    static constexpr std::array<const char*, 5> names{"Fuel", "Box", "Silver", "Gold", "Energy"};
};
}  // namespace rivertow
RT_ENUM_FIELD(rivertow::StoreButtonGold::ResourceType)
