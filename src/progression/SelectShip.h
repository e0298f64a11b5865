#pragma once
// SelectShip: the ship list panel. It draws one ShipList_Item row per ship record (one row per
// step of a timed routine, so a long list fills over a few frames), lets the player pick a
// ship, buys a locked one for silver, gold or a count of watched videos, and in repair mode
// sends a damaged ship to the repair panel instead of selecting it.
//
// One class serves several windows through its settings; the windows listen to onSelect and
// decide what a selection means (the workshop and the garage make a bought ship the player's
// current one). Every purchase is charged before anything reports it, and a ship that is
// already owned, or held by the previous-ship lock, is never charged at all.
#include <functional>
#include <vector>

#include "platform/Platform.h"
#include "platform/Routine.h"

namespace rivertow {

class DataManager;
class RepairShip;
class ShipList_Item;
class WindowButton;
struct DM_ship;

class SelectShip : public engine::Component {
  public:
    // Settings (scene data).
    engine::Ref<engine::GameObject> ShipList;  // parent of the rows
    engine::Ref<ShipList_Item> Template;       // the row copied for each ship (kept outside ShipList)
    engine::Ref<WindowButton> WButton;         // clicked after a selection
    engine::Ref<engine::GameObject> Closer;    // shown while the selected ship is at full health
    engine::Ref<engine::GameObject> PrewLockPanel;
    engine::Ref<RepairShip> RepairWindow;
    bool isSelectOnlyAvaible = false;
    bool isOpenRepairLowHP = false;
    bool isShowOnlyOpen = false;
    bool isLockCloseShip = false;
    bool isPrewLockShip = false;
    bool isHideCurrentShip = false;
    bool isRent = false;

    // State.
    std::vector<engine::Ref<ShipList_Item>> _items;
    engine::Ref<ShipList_Item> _CurItem, _selectedItem;
    bool _isTutorial = false;
    bool isOpening = true;

    engine::Event<DM_ship*> onSelect;
    engine::SceneEvent<> onSelectEvent;
    engine::SceneEvent<> onBuyShip;

    void Open();
    void selectShip(ShipList_Item* row);
    void setShip(int id);
    void Buy();
    void SelectPurchasedShip();
    void RedrawAll();
    void RedrawAllNoSelect();
    void RedrawCurrentShip();
    void Exit();
    DM_ship* getShip() const { return _ship; }
    void setTutorial() { _isTutorial = true; }
    void RentTutorialEnd() { _isTutorial = false; }
    void EnableFirstShipForTutorial();

    // The drawing routine has filled every row of the latest Open.
    bool isDrawn() const { return _drawn; }
    DataManager* data() const { return _data; }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine drawRows();
    void setItem(ShipList_Item* row, DM_ship* ship);
    // Fills a row again with its own ship and previous ship.
    void refill(ShipList_Item* row);
    // The row of a ship, or null.
    ShipList_Item* rowOf(const DM_ship* ship) const;
    int liveChildren() const;

    DataManager* _data = nullptr;
    DM_ship* _ship = nullptr;
    engine::Ref<ShipList_Item> lastItem, lastPremiumItem;
    engine::Coroutine _drawing;
    bool _drawn = false;
    bool _tutorialRepair = false;
    engine::Delegate<> _repairListener;  // the tutorial's health reset is running
};

}  // namespace rivertow
