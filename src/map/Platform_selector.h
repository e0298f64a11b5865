#pragma once
// The barge window: lists the barges that can carry the mission's cargo (or every barge, for
// the garage), one Platform_item row each, and makes the chosen one the player's barge.
//
// A choice locks the window: every pay button of every row stops working until the window
// opens again (Open, or one of the two draws that rebuild the rows), so a second press can
// never pay a second time. `isSelected` is the process-wide flag of a pending video.
#include <functional>
#include <vector>

#include "platform/Platform.h"

namespace rivertow {

class DataManager;
class Platform_item;
class WindowButton;
struct DM_platform;
struct DM_stantion;

class Platform_selector : public engine::Component {
  public:
    inline static bool isSelected = false;  // a video for a barge is pending

    engine::Ref<engine::GameObject> PlatformList;  // the rows' container
    engine::Ref<Platform_item> Template;           // the row template (kept inactive)
    std::vector<engine::Ref<Platform_item>> Items;
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> m_PlatformOffer;
    // The ship-repair gate: the repair window's open button and its two thresholds.
    engine::Ref<WindowButton> OpenRepairButton;
    float OpenLessPercent = 90;
    float OpenLessPercentPermoment = 0;

    engine::Event<DM_platform*> onSelect;
    engine::SceneEvent<> onSelectEvent;

    DM_platform* SelectPlatform = nullptr;
    int curPlatform = 0;
    DM_stantion* stantion = nullptr;
    bool isSetTutorialState = false;
    DataManager* data = nullptr;

    // Set by a choice, cleared when the window opens or its rows are rebuilt.
    bool IsLocked() const { return m_IsLocked; }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    void Open();
    void DrawPlatforms();
    void DrawAllPlatforms();
    Platform_item* SpawndPlatform(DM_platform* Platform, int index);
    void OnClick();
    void Buy();
    void TutorialActiveFirstElement();
    void SetTutorialState();

    // The repair check: true (after opening the repair window) when the current ship's health
    // is at or below `heals`; the caller then stops.
    bool ShipHPLost(float heals);

  private:
    void clearRows();
    bool m_IsLocked = false;
};

}  // namespace rivertow
