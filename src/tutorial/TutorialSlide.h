#pragma once
// TutorialSlide: one step of a tutorial branch. Armed by the scene's TutorialController, it
// waits for its open trigger, then shows itself (switches objects on and off, pulses "glow"
// objects, slides "message" objects in, may lock the other buttons and stop game time), waits
// for its OK trigger or a press on one of its trigger objects, undoes what it did and reports
// the close. A slide is a plain record held by its branch inside the controller.
//
// TutorialEvent: the relay a shown slide adds to each of its trigger objects; it reports a
// click (or only the pointer press) on that object.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class Button;
}

namespace rivertow {

class TutorialController;
struct SlideBranch;

class TutorialEvent : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler {
  public:
    bool click = true;  // true: a click (press and release on the object); false: the press
    engine::Event<> onClick;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

struct TutorialSlide {
    enum class ActivateType { Queue = 0, More = 1, Trigger = 2 };
    enum class TriggerPlace { Open = 0, Ok = 1 };
    enum class TriggerType {
        None = 0,
        DownObject = 1,
        ClickMissionToStantion = 2,
        ClickMissionStart = 3,
        ClickPlatform = 4,
        ManipulatorGreenZone = 5,
        CargoInBarge = 6,
        CargoDamage = 7,
        ShipKeepDamage = 8,
        ShipAvaible = 9,
        WaveClose = 10,
        GateWayLeft = 11,
        GateWayWaterLevel = 12,
        GateWayOpenRight = 13,
        Finish = 14,
        FirstOpenWorkshop = 15,
        FirstOpenBarges = 16,
        FirstFuelLess50 = 17,
        FirstRepair = 18,
        FirstUpdateDetail = 19,
        TwoMissionComplited = 20,
        TwoShipPuyedNoFlag = 21,
        RentStantion = 22,
        OpenCapitanWindow = 23,
        CargoLoadSkladLost = 24,
        ShipSelected = 25,
        WaveOut = 26,
        EnterLoadManipulator = 27,
        EnterManipulatorInPlace = 28,
        FinishVisible = 29,
        ShipKeepDamageFrozz = 30,
        ShipKeepOverheapDamage = 31,
    };
    static const char* TriggerName(TriggerType t);

    // Where a slide is in its life. The controller arms a slide only from Idle or Closed, so
    // a later search never stacks a second set of listeners on a slide that already waits.
    enum class Stage { Idle, Armed, Pending, Shown, Closed };

    std::string Name;
    int ID = 0;
    int BranchId = -1;
    float OpenTimer = 0;
    ActivateType activateType = ActivateType::Queue;
    TriggerType triggerType = TriggerType::None;
    std::vector<engine::Ref<engine::Object>> openActivateObjects;
    std::vector<engine::Ref<engine::Object>> openDeactivateObjects;
    std::vector<engine::Ref<engine::GameObject>> openTriggerObjects;
    bool isDisableAllButtons = false;
    bool isTimeStop = false;
    bool isDontComplitedCustomBranch = false;
    int DCompliteBranchID = 0;
    engine::SceneEvent<> onOpen;
    TriggerType triggerOKType = TriggerType::None;
    std::vector<engine::Ref<engine::Object>> closeActivateObjects;
    std::vector<engine::Ref<engine::Object>> closeDeactivateObjects;
    bool isTimeStart = false;
    bool isDontRemoveListener = false;
    bool isReturnDisabledButtons = true;
    bool isCompliteBranch = false;
    engine::SceneEvent<TutorialSlide*> onClose;
    engine::SceneEvent<SlideBranch*> onBranchComplite;

    // Run-time state.
    TutorialController* TutorialGeneral = nullptr;
    SlideBranch* Branch = nullptr;
    std::vector<engine::Ref<TutorialEvent>> TutorialEvents;
    // A locked button and the enabled state it had when the slide locked the scene.
    struct LockedButton {
        engine::Ref<engine::Button> button;
        bool wasEnabled = true;
    };
    std::vector<LockedButton> Buttons;
    bool isOpenListener = true;
    bool isOkListener = true;
    bool isOpenOce = true;
    bool _oneCloseEvent = true;
    Stage stage = Stage::Idle;

    void Open();
    void OpenNow();
    void Ok();
    void Close();
    void SetAllButtonsOnScene(bool Act);
    void setListenerForTrigger(TriggerType Trigger, bool AddListener, TriggerPlace triggerPlace);

    void Reflect(engine::FieldVisitor& v);

  private:
    struct Glow {
        engine::Ref<engine::GameObject> object;
        engine::Tween tween;
    };
    std::vector<Glow> glows_;
    // The window-rule listeners (kinds watching the general window manager).
    engine::Delegate<const std::string&> onOpenTrigger, onCloseTrigger;
    bool wantsAt(TriggerType t, TriggerPlace p) const;
    void RunAction(TriggerPlace p);
    void StartGlow(engine::GameObject* go);
    void SlideInMessage(engine::GameObject* go);
    void WindowRule(TriggerType t, bool add, TriggerPlace p);
    bool WindowCondition(TriggerType t) const;
    // The low-fuel rule: the prompt queue is over, fuel below 50, no fuel run and no offer in
    // its last chance.
    engine::Delegate<bool> onChangeWindow;
    void LowFuelRule(bool add, TriggerPlace p);
    bool LowFuelCondition() const;
};

// A branch of the tutorial as one scene holds it: only the slides that live in this scene.
struct SlideBranch {
    std::string Name;
    int ID = 0;
    std::vector<TutorialSlide> Slides;
    int CurSlideOpen = 0;
    int CurSlideClose = 0;
    bool isComplited = false;

    void Reflect(engine::FieldVisitor& v);
};

}  // namespace rivertow
