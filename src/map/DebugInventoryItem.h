#pragma once
// DebugInventoryItem: the testers' plus and minus under a station window's stock cell. Each
// press (repeated while held) adds or removes one unit of the cell's cargo to the shown
// station's stock, saves, and moves the cell's shown count (never below 0); the release
// redraws the window. It does nothing in a build without the testers' tools, whose cells never
// show it.
#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class Inventory_item;
class PressedButton;
class StantionWindow;

class DebugInventoryItem : public engine::Component {
  public:
    engine::Ref<PressedButton> m_AddButton;
    engine::Ref<PressedButton> m_SubButton;
    StantionWindow* m_SW = nullptr;
    DataManager* m_Data = nullptr;
    engine::Ref<Inventory_item> m_Item;

    void ChangeCount(int count);
    void UpdateUI();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
};

}  // namespace rivertow
