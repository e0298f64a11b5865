#pragma once
// SavesWindowManager: the save-slot window of the dormant cloud saves. It survives scene
// changes; Show opens the window made from the `Panel` template under the main canvas with
// every slot the cloud lists (none on this platform, so every slot shows empty). Opening
// stops game time and closing gives back the time scale it found (a window under it may hold
// the game too); a missing template is reported and leaves time as it was.
#include <string>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class SaveWindow;

class SavesWindowManager : public engine::Component {
  public:
    inline static engine::Ref<SavesWindowManager> Instance;
    std::string Panel;  // the template's prefab name
    engine::Ref<SaveWindow> CurrentPanel;
    bool isOpen = false;
    int LastSlot = 0;
    engine::SceneEvent<int, bool> onSelect;
    engine::SceneEvent<> onClose;
    engine::Ref<DataManager> _data;
    bool isInit = false;

    void Show();
    void Close();
    void Click(int slotID);
    void SelectSlot();
    void CreateSlot();
    void instPanel(std::function<void()> onComplited);
    void testName() { Show(); }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

  private:
    void create();
    float resumeTimeScale_ = 1;  // the time scale when the window opened
};

}  // namespace rivertow
