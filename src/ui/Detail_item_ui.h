#pragma once
// Detail_item_ui: the workshop's row of one ship part: its level pips (filled up to the
// part's level), its icon and stroke at that level, and the button that opens the part window.
// The screws row and the turbine row share one level; a ship shows the one its build has.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UpgradeItemsData.h"

namespace rivertow {

class Detail_item_ui : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Image>> UpgradeLevels;
    int StandartLevel = 1;
    engine::Color Normal = engine::Color::gray();
    engine::Color Fill = engine::Color::green();
    ShipUpgradeType type = ShipUpgradeType::engine;
    engine::Ref<engine::Image> Icon, Stroke;  // the part's look at its level

    const DM_ship* _ship = nullptr;

    void UpdateItem(const DM_ship& _s, const UpgradeItemsData& _upgradeData);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
