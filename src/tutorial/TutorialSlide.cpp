/*
 * Takes one tutorial slide from waiting to shown to closed. setListenerForTrigger ties the open
 * trigger to a game event, Open decides whether to skip, delay or show, OpenNow changes the scene
 * and attaches the OK trigger, and Ok detaches that trigger and calls Close, which puts the scene
 * back and reports the end. These steps share the stage field, which late or doubled events are
 * checked against before they act. TutorialGeneral has to be set first, since Open does nothing
 * without it. The delegates and delayed calls hold the slide's address, so the slide must not move
 * in memory while any of them is outstanding.
 */
#include "tutorial/TutorialSlide.h"

#include <algorithm>
#include <cctype>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/Manipulator.h"
#include "cargo/PlatformController.h"
#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "map/MissionsMenu.h"
#include "map/Platform_selector.h"
#include "map/StantionWindow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "progression/GarageWindow.h"
#include "progression/SelectShip.h"
#include "simulation/ShipController.h"
#include "simulation/WaveGenerator.h"
#include "tutorial/TutorialController.h"
#include "ui/WindowAutoOpen.h"
#include "ui/WindowManager.h"
#include "voyage/FinishController.h"
#include "voyage/Gateway.h"

namespace rivertow {

using TT = TutorialSlide::TriggerType;
using TP = TutorialSlide::TriggerPlace;

// ---- TutorialEvent

void TutorialEvent::OnPointerDown(engine::PointerEventData&) {
    // The flag splits the two pointer handlers between them, so one press and release on the
    // object invokes onClick once and not twice.
    if (!click) onClick.Invoke();
}

void TutorialEvent::OnPointerClick(engine::PointerEventData&) {
    if (click) onClick.Invoke();
}

REGISTER_COMPONENT(TutorialEvent) {}

// ---- helpers

namespace {

// Only the name is lowered, so the word must be passed in lower case: "GlowArrow" contains "glow",
// but a search for "Glow" could never match.
bool NameHas(const std::string& name, std::string_view word) {
    std::string low(name.size(), '\0');
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(name.begin(), name.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low.find(word) != std::string::npos;
}

// A toggle entry is a game object (activated) or a component that can be enabled.
void Switch(engine::Object* o, bool on) {
    // An empty entry is skipped, so one missing object does not stop the rest of its list.
    if (!o) return;
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) {
        go->SetActive(on);
    } else if (auto* c = dynamic_cast<engine::Component*>(o)) {
        c->set_enabled(on);
    }
}

// The two places need different tags so that removing the slide's open action leaves its OK action
// attached, even when both listen to the same event.
const char* Tag(TP p) {
    return p == TP::Open ? "tutorial_open" : "tutorial_ok";
}

// Every copy of the slide's action at this place goes from the source.
template <class E, class D>
void RemoveAll(E& ev, const D& d) {
    // Repeats until a pass changes nothing. With two copies and one removed per pass, the size
    // goes 2, 1, 0, and the third pass sees 0 before and after and returns. An action that was
    // never attached ends on the first pass.
    for (;;) {
        const std::size_t before = ev.size();
        ev.Remove(d);
        if (ev.size() == before) return;
    }
}
// Overload resolution prefers this more specialised template for SceneEvent<>, whose members have
// other names than those of Event.
template <class D>
void RemoveAll(engine::SceneEvent<>& ev, const D& d) {
    for (;;) {
        const std::size_t before = ev.listenerCount();
        ev.RemoveListener(d);
        if (ev.listenerCount() == before) return;
    }
}
// Adding does not look for an existing copy, so callers must not arm a waiting slide again;
// removing takes every copy at once.
void Bind(engine::Event<>& ev, bool add, const engine::Delegate<>& d) {
    if (add)
        ev.Add(d);
    else
        RemoveAll(ev, d);
}
void Bind(engine::SceneEvent<>& ev, bool add, const engine::Delegate<>& d) {
    if (add)
        ev.AddListener(d);
    else
        RemoveAll(ev, d);
}

void Missing(const char* what) {
    Utils::DebugLog(fmt::format("Tutorial: {} is null", what));
}

}  // namespace

// The table is indexed by the enum's number, so its order must follow TriggerType exactly, from
// None at 0 to ShipKeepOverheapDamage at 31. A new trigger needs its name at the same position.
const char* TutorialSlide::TriggerName(TriggerType t) {
    static const char* const names[] = {"None",
                                        "DownObject",
                                        "ClickMissionToStantion",
                                        "ClickMissionStart",
                                        "ClickPlatform",
                                        "ManipulatorGreenZone",
                                        "CargoInBarge",
                                        "CargoDamage",
                                        "ShipKeepDamage",
                                        "ShipAvaible",
                                        "WaveClose",
                                        "GateWayLeft",
                                        "GateWayWaterLevel",
                                        "GateWayOpenRight",
                                        "Finish",
                                        "FirstOpenWorkshop",
                                        "FirstOpenBarges",
                                        "FirstFuelLess50",
                                        "FirstRepair",
                                        "FirstUpdateDetail",
                                        "TwoMissionComplited",
                                        "TwoShipPuyedNoFlag",
                                        "RentStantion",
                                        "OpenCapitanWindow",
                                        "CargoLoadSkladLost",
                                        "ShipSelected",
                                        "WaveOut",
                                        "EnterLoadManipulator",
                                        "EnterManipulatorInPlace",
                                        "FinishVisible",
                                        "ShipKeepDamageFrozz",
                                        "ShipKeepOverheapDamage"};
    const int i = static_cast<int>(t);
    // The trigger is one of the reflected fields and may hold a number outside the enum, so both
    // ends are checked before indexing.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}

// ---- Open / show / ok / close

void TutorialSlide::Open() {
    TutorialController* c = TutorialGeneral;
    if (!c) return;
    // When the other branch named by DCompliteBranchID is already complete, this slide is not
    // shown and its own branch is passed to the controller as completed. The index is tested
    // first, so -1, or 5 with five branches, simply turns the rule off.
    if (isDontComplitedCustomBranch && DCompliteBranchID >= 0 &&
        DCompliteBranchID < static_cast<int>(c->Branches.size()) &&
        c->Branches[DCompliteBranchID].isComplited) {
        c->SetComplitedBranch(BranchId);
        return;
    }
    // Leaving Armed makes wantsAt refuse further open events while a delay runs. A slide that is
    // already Shown and gets opened again keeps its stage.
    if (stage == Stage::Armed) stage = Stage::Pending;
    // These two damage triggers look at the wave instead of OpenTimer: at a distance of 24 the
    // slide waits 5 on the controller's timer, at 25 it opens at once. ShipKeepOverheapDamage
    // takes the ordinary path below.
    if (triggerType == TT::ShipKeepDamage || triggerType == TT::ShipKeepDamageFrozz) {
        SceneConteiner* sc = SceneConteiner::Conteiner();
        if (!sc) return;
        sc->GetWater(
            [this](WaveGenerator* w) {
                if (!TutorialGeneral) return;
                if (w->distancePlatformToWave < 25)
                    TutorialGeneral->StartDelay(5, [this] { OpenNow(); });
                else
                    OpenNow();
            },
            c);
        return;
    }
    // A timer of zero or less opens the slide within this call, so the caller returns after the
    // scene has changed.
    if (OpenTimer > 0)
        c->StartDelay(OpenTimer, [this] { OpenNow(); });
    else
        OpenNow();
}

void TutorialSlide::OpenNow() {
    // A Queue slide shows once in its life. A later attempt ends here, and a slide left Pending by
    // Open goes to Closed so that it does not hang between stages. The other activation types pass
    // this gate freely.
    if (activateType == ActivateType::Queue) {
        if (!isOpenOce) {
            if (stage == Stage::Pending) stage = Stage::Closed;
            return;
        }
        isOpenOce = false;
    }
    for (auto& r : openActivateObjects) {
        engine::Object* o = r.get();
        Switch(o, true);
        auto* go = dynamic_cast<engine::GameObject*>(o);
        if (!go) continue;
        // The object's name picks its animation, and "glow" is tested first, so an object called
        // "GlowMessage" pulses but does not slide. Entries that are components are switched on
        // without animation.
        if (NameHas(go->name(), "glow"))
            StartGlow(go);
        else if (NameHas(go->name(), "message"))
            SlideInMessage(go);
    }
    for (auto& r : openDeactivateObjects) Switch(r.get(), false);
    for (auto& r : openTriggerObjects) {
        engine::GameObject* go = r.get();
        if (!go) continue;
        auto* ev = go->AddComponent<TutorialEvent>();
        // With no OK trigger the relay waits for a full click; with any OK trigger set it answers
        // the press already.
        ev->click = triggerOKType == TT::None;
        engine::Ref<TutorialController> owner(TutorialGeneral);
        ev->onClick.Add(engine::Delegate<>(this, "tutorial_relay", [this, owner] {
            if (owner) Ok();
        }));
        TutorialEvents.emplace_back(ev);
    }
    if (isDisableAllButtons) SetAllButtonsOnScene(false);
    if (isTimeStop) engine::Time::set_timeScale(0);
    // Keeping the listener lets the same event open the slide again while it is shown, which
    // wantsAt allows for this flag.
    if (!isDontRemoveListener) {
        setListenerForTrigger(triggerType, false, TP::Open);
        isOpenListener = false;
    }
    // The stage must be Shown before the OK trigger is attached. A source that answers at once is
    // tested by wantsAt, and EnterLoadManipulator may call Ok directly; both would be refused in
    // any earlier stage.
    stage = Stage::Shown;
    setListenerForTrigger(triggerOKType, true, TP::Ok);
    if (Branch) Branch->CurSlideOpen = ID;
    onOpen.Invoke();
}

void TutorialSlide::Ok() {
    if (stage != Stage::Shown) return;  // a relay and an event firing in the same frame
    setListenerForTrigger(triggerOKType, false, TP::Ok);
    isOkListener = false;
    Close();
}

// The order of the lists decides where they overlap. An object in both openActivateObjects and
// closeActivateObjects is switched off first and ends on; one in both close lists ends off.
void TutorialSlide::Close() {
    for (auto& r : openActivateObjects) {
        engine::Object* o = r.get();
        if (!o) continue;
        Switch(o, false);
    }
    // The glow tweens loop without end, so they have to be stopped here; Kill alone would leave
    // the colour wherever the pulse happened to be.
    for (auto& g : glows_) {
        // Back to the starting colour, then gone.
        g.tween.Restart();
        g.tween.Kill();
    }
    glows_.clear();
    for (auto& r : openDeactivateObjects) Switch(r.get(), true);
    for (auto& r : closeActivateObjects) Switch(r.get(), true);
    for (auto& r : closeDeactivateObjects) Switch(r.get(), false);
    // Destroys the relay component and leaves the trigger object in the scene. A relay that went
    // with its object yields null and is passed over.
    for (auto& e : TutorialEvents)
        if (TutorialEvent* ev = e.get()) engine::Object::Destroy(ev);
    if (isDisableAllButtons && isReturnDisabledButtons) SetAllButtonsOnScene(true);
    // Restarting time has its own flag, separate from isTimeStop, so one slide can stop the game
    // and a later one start it again. The scale becomes 1, whatever it was before.
    if (isTimeStart) engine::Time::set_timeScale(1);
    stage = Stage::Closed;
    // The stage is already Closed here, so a listener that looks for the next slide does not find
    // this one still shown. The close is reported once: a slide that is shown again closes without
    // invoking onClose.
    if (_oneCloseEvent) {
        onClose.Invoke(this);
        _oneCloseEvent = false;
    }
    // Marked complete before the event, so listeners see the finished state. If an onClose
    // listener has already completed the branch, the event is not raised.
    if (isCompliteBranch && Branch && !Branch->isComplited) {
        Branch->isComplited = true;
        onBranchComplite.Invoke(Branch);
    }
}

// Pulses the object's colour towards the controller's EndFade and back, on an Image if there is
// one, otherwise on a SpriteRenderer. An object with neither leaves the tween empty and is not
// recorded.
void TutorialSlide::StartGlow(engine::GameObject* go) {
    if (!TutorialGeneral) return;
    engine::Tween t;
    if (auto* img = go->GetComponent<engine::Image>())
        t = engine::DOColor(img, TutorialGeneral->EndFade, TutorialGeneral->TimeAnim);
    else if (auto* sr = go->GetComponent<engine::SpriteRenderer>())
        t = engine::DOColor(sr, TutorialGeneral->EndFade, TutorialGeneral->TimeAnim);
    if (!t) return;
    // Runs on real time because the slide itself may set the time scale to 0, which would freeze
    // the pulse.
    t->SetEase(TutorialGeneral->EasyAnim)->SetLoops(-1, engine::LoopType::Yoyo)->SetRealtime();
    glows_.push_back({engine::Ref<engine::GameObject>(go), t});
}

void TutorialSlide::SlideInMessage(engine::GameObject* go) {
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    if (!rt) return;
    engine::Vector2 p = rt->anchoredPosition();
    // The resting height is read before the object is displaced, since it is the target the
    // slide-in returns to.
    const float y = p.y;
    // Starts 50 further from zero than the resting place: a message at -100 starts at -150 and
    // rises, one at 100 starts at 150 and drops. A height of 0 counts as positive and starts at
    // 50.
    rt->set_anchoredPosition({p.x, y < 0 ? y - 50 : y + 50});
    // The scale grows from 0.8 to 1 whatever scale the object had before, so a message object is
    // expected to rest at scale 1.
    go->transform()->set_localScale({0.8f, 0.8f, 0.8f});
    // On real time: a slide that stops game time (or a window that does) still shows its text.
    if (auto* cg = go->GetComponent<engine::CanvasGroup>())
        engine::DOFade(cg, 1, 1)->SetEase(engine::Ease::OutCubic)->SetRealtime();
    engine::DOAnchorPosY(rt, y, 1)->SetEase(engine::Ease::OutCubic)->SetRealtime();
    engine::Tweens::DOScale(go->transform(), 1.0f, 1)->SetEase(engine::Ease::OutCubic)->SetRealtime();
}

// ---- button locking

void TutorialSlide::SetAllButtonsOnScene(bool Act) {
    if (!Act) {
        Buttons.clear();
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true)) {
            // A button counts as a trigger only if it sits on the listed object itself; one on a
            // child of that object is locked with the others.
            const bool isTrigger = std::any_of(
                openTriggerObjects.begin(), openTriggerObjects.end(),
                [b](const engine::Ref<engine::GameObject>& g) { return g.get() == b->gameObject(); });
            // The state is recorded before it is changed, because unlocking restores exactly this
            // value.
            Buttons.push_back({engine::Ref<engine::Button>(b), b->enabled()});
            // Buttons that are not interactable are left as they are. A trigger button is enabled
            // even if it was off, and gets its old state back on unlocking.
            if (b->interactable()) b->set_enabled(isTrigger);
        }
        return;
    }
    // Each button gets back the enabled state it had when the scene was locked: a button the
    // game had switched off stays off.
    for (auto& l : Buttons)
        if (engine::Button* b = l.button.get()) b->set_enabled(l.wasEnabled);
}

// ---- trigger sources

bool TutorialSlide::wantsAt(TriggerType t, TriggerPlace p) const {
    // An open event counts while the slide is Armed, or also while Shown if its listener is kept;
    // an OK event counts only while Shown. Pending refuses both, which covers the time of a
    // delayed opening.
    if (p == TP::Open)
        return triggerType == t && (stage == Stage::Armed || (isDontRemoveListener && stage == Stage::Shown));
    return triggerOKType == t && stage == Stage::Shown;
}

void TutorialSlide::RunAction(TriggerPlace p) {
    if (p == TP::Open)
        Open();
    else
        Ok();
}

// Adding and removing share this switch, so both reach the same source. Some kinds bind to an
// instance found now, some only test a state once, the window and fuel kinds have rules of their
// own, and the rest go through the scene registry below.
void TutorialSlide::setListenerForTrigger(TriggerType Trigger, bool AddListener, TriggerPlace triggerPlace) {
    if (Utils::isDebug)
        Utils::Log(fmt::format("Tutorial: {} {}", AddListener ? "addListener" : "RemoveListener",
                               TriggerName(Trigger)));
    const TP place = triggerPlace;
    // Guarded by the controller's life: sources such as kept windows may outlive the scene.
    engine::Ref<TutorialController> owner(TutorialGeneral);
    // A new delegate is built on each call, so removal cannot depend on the lambda being the same
    // one; the slide's address and the tag are what stay equal between adding and removing.
    engine::Delegate<> action(this, Tag(place), [this, owner, place] {
        if (owner) RunAction(place);
    });
    const bool add = AddListener;
    switch (Trigger) {
        case TT::None:
            // An open trigger of None opens the slide as soon as it is armed. As an OK trigger it
            // attaches nothing, and the slide waits for a click on its trigger objects.
            if (add && place == TP::Open) Open();
            return;
        case TT::DownObject:
        case TT::FirstOpenWorkshop:
        case TT::FirstRepair:
        case TT::FirstUpdateDetail:
            // Nothing is attached for these kinds. Used as an OK trigger, they still make the
            // relays from OpenNow answer the press instead of the click.
            return;
        case TT::ClickMissionToStantion:
        case TT::ClickMissionStart:
            if (MissionsMenu* m = MissionsMenu::Instance)
                Bind(Trigger == TT::ClickMissionStart ? m->onMissionClick : m->onClickToStantion, add,
                     action);
            else
                Missing("MissionGenerator");
            return;
        case TT::ClickPlatform: {
            auto all = engine::FindObjectsOfType<Platform_selector>(true);
            if (all.empty()) Utils::DebugLog("Tutorial: platformsSelectors is null");
            for (Platform_selector* s : all) Bind(s->onSelectEvent, add, action);
            return;
        }
        case TT::ShipSelected:
            for (SelectShip* s : engine::FindObjectsOfType<SelectShip>(true))
                Bind(s->onSelectEvent, add, action);
            return;
        case TT::ManipulatorGreenZone:
        case TT::EnterManipulatorInPlace:
            if (Manipulator* m = Manipulator::instance)
                Bind(Trigger == TT::ManipulatorGreenZone ? m->onManipulatorPlace
                                                         : m->onManipulatorTutuorialPlace,
                     add, action);
            else
                Missing("Manipulator");
            return;
        case TT::CargoInBarge:
        case TT::CargoLoadSkladLost:
            if (CargoLoadSpawner* s = CargoLoadSpawner::instance)
                Bind(Trigger == TT::CargoInBarge ? s->CargoOnBarge : s->CargoOnSkladLost, add, action);
            else
                Missing("CargoLoadSpawner");
            return;
        case TT::Finish:
        case TT::FinishVisible:
            if (FinishController* f = FinishController::instance.get())
                Bind(Trigger == TT::Finish ? f->onFinished : f->onFinishVisible, add, action);
            else
                Missing("FinishController");
            return;
        case TT::FirstOpenBarges:
            if (GarageWindow* g = GarageWindow::instance)
                Bind(g->onPlatformShow, add, action);
            else
                Missing("GarageWindow");
            return;
        case TT::TwoMissionComplited:
            // There is no event for this kind: the count is tested when the slide is armed, so 2
            // opens it at once and 1 leaves it waiting for another arming.
            if (add && place == TP::Open) {
                if (TutorialGeneral && TutorialGeneral->_data &&
                    TutorialGeneral->_data->Tutorial.CountMissionComplited > 1) {
                    isOpenListener = false;
                    Open();
                }
            } else if (place == TP::Open) {
                isOpenListener = add;
            } else {
                isOkListener = add;
            }
            return;
        case TT::EnterLoadManipulator:
            // A test of the present state and not a subscription, so there is nothing to remove.
            // The action may run before this call returns.
            if (!add) return;
            if (CargoLoadSpawner* s = CargoLoadSpawner::instance; s && s->isInit) {
                if (s->Mtype == DM_cargo::TypeManipulator::Manipulator) RunAction(place);
            } else {
                Utils::DebugLog("Tutorial: CargoLoadSpawner is null or no init");
            }
            return;
        case TT::ShipAvaible:
        case TT::TwoShipPuyedNoFlag:
        case TT::RentStantion:
        case TT::OpenCapitanWindow:
            WindowRule(Trigger, add, place);
            return;
        case TT::FirstFuelLess50:
            LowFuelRule(add, place);
            return;
        default:
            break;
    }

    // Registry kinds: the source is answered at once or when it registers. A late answer
    // attaches only while the slide still waits at that place.
    SceneConteiner* sc = SceneConteiner::Conteiner();
    if (!sc) return;
    const engine::Object* asker = TutorialGeneral;
    auto attach = [this, Trigger, place, add, action](auto& ev) {
        // Only adding is tested. OpenNow removes the open listener while the slide is usually
        // Pending, when wantsAt is false, and that removal must still go through.
        if (add && !wantsAt(Trigger, place)) return;
        Bind(ev, add, action);
    };
    switch (Trigger) {
        case TT::CargoDamage:
            sc->GetPlatform(
                [attach](PlatformController* p) {
                    if (p) attach(p->onCargoDamage);
                },
                asker);
            return;
        case TT::ShipKeepDamage:
        case TT::ShipKeepDamageFrozz:
        case TT::ShipKeepOverheapDamage:
            sc->GetShip(
                [attach, Trigger](ShipController* s) {
                    attach(Trigger == TT::ShipKeepDamage        ? s->onDamageKeep
                           : Trigger == TT::ShipKeepDamageFrozz ? s->onDamageKeepFrozz
                                                                : s->onDamageKeepOverheap);
                },
                asker);
            return;
        case TT::WaveClose:
        case TT::WaveOut:
            sc->GetWater(
                [attach, Trigger](WaveGenerator* w) {
                    attach(Trigger == TT::WaveClose ? w->onWaveCloseShip : w->onWaveOutShip);
                },
                asker);
            return;
        case TT::GateWayLeft:
        case TT::GateWayWaterLevel:
        case TT::GateWayOpenRight:
            sc->GetGateway(
                [attach, Trigger](Gateway* g) {
                    attach(Trigger == TT::GateWayLeft         ? g->onStopLeftGate
                           : Trigger == TT::GateWayWaterLevel ? g->onStopWaterLevel
                                                              : g->onStopRightGate);
                },
                asker);
            return;
        default:
            return;
    }
}

// ---- window rules

bool TutorialSlide::WindowCondition(TriggerType t) const {
    DataManager* d = TutorialGeneral ? TutorialGeneral->_data : nullptr;
    if (!d) return false;
    // Ships are looked up by id and not by position in the list; an absent id gives null, which
    // makes the conditions below false.
    auto ship = [d](int id) -> const DM_ship* {
        auto it =
            std::find_if(d->ships.begin(), d->ships.end(), [id](const DM_ship& s) { return s.id == id; });
        return it == d->ships.end() ? nullptr : &*it;
    };
    switch (t) {
        case TT::ShipAvaible: {
            const DM_ship* s0 = ship(0);
            const DM_ship* s2 = ship(2);
            // Silver equal to the cost is enough: 500 against a cost of 500 passes, 499 does not.
            return s0 && s2 && !s0->isAvaibleUpgrade() && !s2->isOpen && d->player.Silver >= s2->SilverCost;
        }
        case TT::TwoShipPuyedNoFlag: {
            const DM_ship* s2 = ship(2);
            return s2 && s2->isOpen && !d->Tutorial.isPayedFlagSkinRope;
        }
        case TT::RentStantion: {
            const StantionWindow* w = StantionWindow::instance;
            // The limits differ in kind: exactly 2 open ships are enough, but a Fuel of exactly
            // 100 is not.
            return w && !w->isOpenFromMission && !w->isFuel && d->getCountOpenShips() >= 2 &&
                   !d->Tutorial.isTutorial() && d->player.Fuel > 100 && !d->Tutorial.isRentStarted;
        }
        case TT::OpenCapitanWindow:
            return true;
        default:
            return false;
    }
}

void TutorialSlide::WindowRule(TriggerType t, bool add, TriggerPlace p) {
    if (t != TT::RentStantion || p == TP::Open) {
        if (p == TP::Open)
            isOpenListener = add;
        else
            isOkListener = add;
    }
    WindowManager* wm = WindowManager::instance.get();
    if (!wm) {
        if (t == TT::RentStantion || t == TT::OpenCapitanWindow)
            Utils::DebugLog("Tutorial: WindowManager is null");
        return;
    }
    if (!add) {
        // The RentStantion listener stays attached, and its cleared isOpenListener flag is what
        // keeps it quiet.
        if (t != TT::RentStantion) {
            wm->onWindowsOpen.RemoveListener(onOpenTrigger);
            wm->onWindowsOpen.RemoveListener(onCloseTrigger);
        }
        return;
    }
    if (!isOpenListener) return;
    const char* window = t == TT::ShipAvaible          ? "General"
                         : t == TT::TwoShipPuyedNoFlag ? "Workshop"
                         : t == TT::RentStantion       ? "Inventory"
                                                       : "CapitanGeneral";
    engine::Ref<TutorialController> owner(TutorialGeneral);
    onOpenTrigger =
        engine::Delegate<const std::string&>([this, owner, t, p, window](const std::string& name) {
            if (!owner || name != window || !isOpenListener) return;
            if (t == TT::RentStantion && p != TP::Open) return;
            if (!WindowCondition(t)) return;
            Utils::DebugLog("Tutorial: Invoke!");
            // Cleared before Open, so another window event during an opening delay does not open
            // the slide a second time.
            isOpenListener = false;
            Open();
        });
    // Tests the manager's last window straight away, so a slide armed when its window is already
    // up need not wait for the next opening. This call can open the slide before the listener
    // below is added; the flag cleared inside it then keeps that listener from acting.
    if (WindowItem* last = wm->LastWindow.get()) onOpenTrigger(last->WindowName);
    wm->onWindowsOpen.AddListener(onOpenTrigger);
    if (t == TT::ShipAvaible) {
        onCloseTrigger = engine::Delegate<const std::string&>([this, owner](const std::string& name) {
            // Opening any window other than "General" closes the shown slide directly, without
            // waiting for its OK trigger.
            if (owner && stage == Stage::Shown && name != "General") Close();
        });
        wm->onWindowsOpen.AddListener(onCloseTrigger);
    }
}

// ---- low-fuel rule

bool TutorialSlide::LowFuelCondition() const {
    DataManager* d = TutorialGeneral ? TutorialGeneral->_data : nullptr;
    if (!d) return false;
    // No prompt queue counts as one that has run out.
    if (WindowAutoOpen* q = WindowAutoOpen::Instance(); q && !q->IsAutoLoadDisabled()) return false;
    // The limit is exclusive: a Fuel of 50 does not count as low.
    if (d->player.Fuel >= 50 || d->player.StartTimerFuel.IsSet()) return false;
    return std::none_of(d->Offers.begin(), d->Offers.end(),
                        [](const DM_Offer& o) { return o.IsLastChanse(); });
}

void TutorialSlide::LowFuelRule(bool add, TriggerPlace p) {
    SceneConteiner* sc = SceneConteiner::Conteiner();
    if (!add) {
        // An empty delegate means the rule never got as far as creating its listener, so there is
        // nothing to remove.
        if (!sc || !onChangeWindow) return;
        sc->GetWindowsManager([d = onChangeWindow](WindowManager* wm) {
            if (wm) wm->onWindowsChange.RemoveListener(d);
        });
        return;
    }
    engine::Ref<TutorialController> owner(TutorialGeneral);
    // The check runs the action once and then stops listening to the window changes. It acts
    // only while the slide still waits at this place: the prompt queue's end listener stays
    // attached after the slide has moved on.
    auto check = [this, owner, p] {
        if (!owner || !wantsAt(TT::FirstFuelLess50, p) || !LowFuelCondition()) return;
        if (SceneConteiner* c = SceneConteiner::Conteiner())
            c->GetWindowsManager([d = onChangeWindow](WindowManager* wm) {
                if (wm) wm->onWindowsChange.RemoveListener(d);
            });
        RunAction(p);
    };
    DataManager::getInstance([this, owner, check, sc, p](DataManager*) {
        if (!owner) return;
        // The delegate ignores the bool it is given and asks the manager itself, so the check runs
        // only when all windows are closed.
        onChangeWindow = engine::Delegate<bool>(this, "tutorial_low_fuel", [owner, check](bool) {
            WindowManager* wm = WindowManager::instance.get();
            if (owner && wm && wm->isAllCloased) check();
        });
        if (sc)
            sc->GetWindowsManager(
                [this, owner, p](WindowManager* wm) {
                    if (!owner || !wm || !wantsAt(TT::FirstFuelLess50, p)) return;
                    // Added before the first run by hand. That run covers a condition that already
                    // holds, and its check removes the listener again; in the reverse order the
                    // listener would be added after its own removal and stay.
                    wm->onWindowsChange.AddListener(onChangeWindow);
                    onChangeWindow(false);
                },
                owner.get());
        if (WindowAutoOpen* q = WindowAutoOpen::Instance()) {
            const engine::Delegate<> onEnd(this, "tutorial_low_fuel_end", check);
            RemoveAll(q->OnAutoLoadEnd, onEnd);  // one copy however often the slide is armed
            q->OnAutoLoadEnd.Add(onEnd);
        }
    });
}

// ---- data

void TutorialSlide::Reflect(engine::FieldVisitor& v) {
    // The strings are the keys under which the visitor sees the fields, so they keep their odd
    // spelling. Run-time members such as stage, Branch and the locked buttons are left out and
    // start from their defaults.
    v.field("Name", Name)
        .field("ID", ID)
        .field("BranchId", BranchId)
        .field("OpenTimer", OpenTimer)
        .field("activateType", activateType)
        .field("triggerType", triggerType)
        .field("openActivateObjects", openActivateObjects)
        .field("openDeactivateObjects", openDeactivateObjects)
        .field("openTriggerObjects", openTriggerObjects)
        .field("isDisableAllButtons", isDisableAllButtons)
        .field("isTimeStop", isTimeStop)
        .field("isDontComplitedCustomBranch", isDontComplitedCustomBranch)
        .field("DCompliteBranchID", DCompliteBranchID)
        .field("onOpen", onOpen)
        .field("triggerOKType", triggerOKType)
        .field("closeActivateObjects", closeActivateObjects)
        .field("closeDeactivateObjects", closeDeactivateObjects)
        .field("isTimeStart", isTimeStart)
        .field("isDontRemoveListener", isDontRemoveListener)
        .field("isReturnDisabledButtons", isReturnDisabledButtons)
        .field("isCompliteBranch", isCompliteBranch)
        .field("onClose", onClose)
        .field("onBranchComplite", onBranchComplite);
}

// Unlike a slide's stage, the branch's progress is visited too: the current slide numbers and
// isComplited.
void SlideBranch::Reflect(engine::FieldVisitor& v) {
    v.field("Name", Name)
        .field("ID", ID)
        .field("Slides", Slides)
        .field("CurSlideOpen", CurSlideOpen)
        .field("CurSlideClose", CurSlideClose)
        .field("isComplited", isComplited);
}

}  // namespace rivertow
