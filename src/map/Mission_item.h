#pragma once
// One row of the map's missions list: the cargo, the two stations, the distance, the pay per
// kilometre, the start station's stock and the amount asked for, a start button and the
// station buttons.
#include <functional>
#include <memory>
#include <vector>

#include "core/records/DM_track.h"
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rivertow {

class DataManager;
class WindowButton;
struct DM_cargo;
struct DM_stantion;

class Mission_item : public engine::Component {
  public:
    engine::Ref<engine::Text> CargoName, CargoCount, Distance, Cost, ProgressCounter;
    engine::Ref<engine::Image> IconSt1, IconSt2, IconCargo;
    engine::Ref<engine::Button> StartButton, StantionButton, StantionBigButton;
    engine::Ref<engine::GameObject> StartMissionPanel, CounterPanel;
    std::vector<engine::Ref<engine::GameObject>> Glow;
    engine::Ref<WindowButton> StantionWButton;
    std::shared_ptr<DM_mission> mission;

    // Fills the row; `_callback` runs when StartButton is pressed.
    void Init(DM_cargo* Cargo, DM_stantion* startST, DM_stantion* endSt, DataManager* _data,
              std::shared_ptr<DM_mission> _mission, std::function<void()> _callback);
    // The station click: StantionButton and StantionBigButton share it.
    void SetStantionClick(std::function<void()> click);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::function<void()> callback_;
    std::function<void()> stantionClick_;
    bool bound_ = false;
};

}  // namespace rivertow
