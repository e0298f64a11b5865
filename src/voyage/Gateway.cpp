/*
 * Places the river lock at a region switch of the route and leads the tug through it: entrance
 * gate, water level, exit gate. The zone colliders report the tug to ColliderEnter, which starts a
 * step by holding the tug and binding a panel button; the button's handler runs the lock
 * animation, and control goes back to the player by a timer at the gates and by a callback at the
 * water step. The exit zone stays off until the water has changed, which keeps the steps in order.
 * waterUp and regionToSwitch, set during placement, choose the buttons, the delays and the moment
 * the background changes, while holding_ marks the time in which the player may not steer.
 */
#include "voyage/Gateway.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "simulation/ShipController.h"
#include "simulation/WaveGenerator.h"
#include "simulation/WeatherController.h"
#include "ui/ButtonV2.h"
#include "voyage/CMSwipeCam.h"
#include "voyage/CameraCollider.h"
#include "voyage/GatewayAnimation.h"
#include "voyage/ParallaxController.h"
#include "voyage/ShipController_UI.h"

namespace rivertow {

using namespace engine;

namespace {
// Selects the panel image in glow(), where a value other than the first two falls through to the
// water-up image.
enum Glow { kGate = 0, kWaterDown = 1, kWaterUp = 2 };
}

void Gateway::Reflect(FieldVisitor& v) {
    v.field("_colliderLarge", _colliderLarge)
        .field("_colliderEnterBox", _colliderEnterBox)
        .field("_colliderMiddleBox", _colliderMiddleBox)
        .field("_colliderExitBox", _colliderExitBox)
        .field("_gatewayAnimation", _gatewayAnimation)
        .field("_UpParticles", _UpParticles)
        .field("_DownParticles", _DownParticles)
        .field("_smallNumbers", _smallNumbers)
        .field("_bigNumbers", _bigNumbers)
        .field("GateSound", GateSound);
}

void Gateway::Awake() {
    // The source's own volume is kept as the base before Update starts to overwrite it with scaled
    // values.
    if (GateSound) Volume = GateSound->volume();
    SceneRegistry::Of(this).Register<Gateway>(this);
    // Ties each zone object to the step it stands for; the zone later hands this index back to
    // ColliderEnter and ColliderExit.
    const std::pair<Ref<GatewayCollider>*, ColliderIndex> zones[] = {
        {&_colliderLarge, ColliderIndex::EnterWeather},
        {&_colliderEnterBox, ColliderIndex::EnterGate},
        {&_colliderMiddleBox, ColliderIndex::MiddleWater},
        {&_colliderExitBox, ColliderIndex::ExitGate}};
    for (auto& [zone, index] : zones) {
        if (!*zone) {
            // A missing zone does not stop the setup, but the step it would trigger is never
            // started by a collider.
            Log::Warningf("Gateway: {}: zone {} is missing", gameObject()->path(), static_cast<int>(index));
            continue;
        }
        (*zone)->gateway = this;
        (*zone)->index = index;
    }
}

// Collects the lock's partners through callbacks that may run after the lock is gone, so each one
// tests self before it writes. A link stays null until its answer comes, which is why the other
// methods check theirs before use.
void Gateway::Start() {
    Ref<Gateway> self(this);
    SceneRegistry& reg = SceneRegistry::Of(this);
    reg.Ask<ShipController>(this, [self](ShipController* s) {
        if (self) self->_ship = s;
    });
    reg.AskAs<IParallax, ParallaxController>(this, [self](ParallaxController* p) {
        if (self) self->_parallax = p;
    });
    reg.Ask<WeatherController>(this, [self](WeatherController* w) {
        if (self) self->_weatherController = w;
    });
    DataManager::getInstance([self](DataManager* d) {
        if (!self || !d) return;
        self->_data = d;
        // Paired with the Remove in OnDestroy; the player data must not keep a handler of a
        // destroyed lock.
        d->player.OnVolumeChange.Add(self.get(), &Gateway::onVolumeChange);
    });
    reg.Ask<CameraCollider>(this, [self](CameraCollider* c) {
        if (self) self->_CamCollider = c;
    });
    reg.Ask<CMSwipeCam>(this, [self](CMSwipeCam* c) {
        if (self) self->_camCM = c;
    });
    reg.Ask<WaveGenerator>(this, [self](WaveGenerator* w) {
        if (self) self->_waterController = w;
    });
    reg.AskAs<IShipControllerUIPanel, ShipController_UI>(this, [self](ShipController_UI* u) {
        if (self) self->UI_controller = u;
    });
    // The tug is spawned a moment after the scene starts: place the lock once it and the
    // route are known.
    StartCoroutine(PlaceWhenReady());
}

// Waits only for the tug and the player data. The camera links are not waited for, and
// calculateGatewayPoint passes over those that are still null.
Routine Gateway::PlaceWhenReady() {
    auto ready = [this] { return _ship && _data; };
    co_await WaitUntil(ready);
    calculateGatewayPoint();
}

void Gateway::OnDestroy() {
    if (_data) _data->player.OnVolumeChange.Remove(this, &Gateway::onVolumeChange);
}

void Gateway::Update() {
    // The sound follows the time scale: a base volume of 0.8 plays at 0.4 at half speed and is
    // silent when time stands still.
    if (GateSound) GateSound->set_volume(Volume * Time::timeScale());
    // The tug's automatic stop hands control back as soon as it has stopped; at the lock the
    // tug waits until the lock lets it go, or it could drive through a closed gate.
    if (holding_ && _ship && _ship->ManualControll() && _ship->PointToMoveVector().y != 1)
        _ship->set_ManualControll(false);
}

// Takes the controls from the player and sends the tug to x. The hold lasts until GiveControl or
// the water callback clears holding_; until then Update takes back control that the tug's
// automatic stop returns.
void Gateway::hold(float x) {
    holding_ = true;
    if (!_ship) return;
    _ship->set_ManualControll(false);
    _ship->set_PointToMove(x);
}

void Gateway::onVolumeChange(float v) {
    // Only cuts a running sound short; raising the volume again does not restart it.
    if (v < 0.5f && GateSound) GateSound->Stop();
}

// Finds the first leg that has a switch and starts more than 10 beyond the lock's own x; s is the
// route distance at the leg's start. With distances 300, 200, 400, switches 40, 50, -1 and x0 = 0,
// leg 0 fails because 0 is not above 10, and leg 1 is returned because 300 is. A switch distance
// of 0 counts, while -1 does not.
int Gateway::EligibleLeg(const std::vector<float>& distances, const std::vector<float>& toChange, float x0) {
    float s = 0;
    const std::size_t n = std::min(distances.size(), toChange.size());
    // The last leg is left out because the caller reads the region of the leg after the chosen
    // one.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (s > x0 + 10 && toChange[i] > -1) return static_cast<int>(i);
        s += distances[i];
    }
    return -1;
}

float Gateway::zoneX(const Ref<GatewayCollider>& zone) const {
    return zone ? zone->transform()->position().x : 0.0f;
}

// Picks the leg, sets the lock's direction and next region, moves the animation and the camera
// area there and resets the zones. Without a fitting leg, or with an empty route, the whole lock
// object is switched off.
void Gateway::calculateGatewayPoint() {
    const float x0 = transform()->position().x;
    const auto& parts = _data ? _data->player.Track.Parts : std::vector<DM_track::TrackPart>{};
    std::vector<float> distances, toChange;
    for (const auto& p : parts) {
        distances.push_back(p.Distance);
        toChange.push_back(p.ToChangeDistance);
    }
    // A switch in the first leg needs the lock's own x below -10: check it here so that the
    // scene and the map never lose the lock (and the background switch) without a word.
    if (parts.size() > 1 && parts.front().ToChangeDistance > -1 && !(0 > x0 + 10))
        Log::Warningf(
            "Gateway: the region switch between stations {} and {} lies in the first leg, but the lock "
            "stands at x {} "
            "(it must be below -10 to serve the first leg): that switch gets no lock",
            parts.front().id_start, parts.front().id_finish, x0);
    const int leg = EligibleLeg(distances, toChange, x0);
    if (leg < 0) {
        Log::Info("Gateway: the route has no region switch for the lock; the lock is off");
        isPlaced = false;
        gameObject()->SetActive(false);
        return;
    }
    // The lock's x is the length of the legs before the chosen one plus the switch distance within
    // it: 300 + 50 gives 350. Results below 250 are raised to 250.
    float s = 0;
    for (int i = 0; i < leg; ++i) s += parts[i].Distance;
    const auto& part = parts[leg];
    // The reverse of the part's isGatewayToUp. A true waterUp goes with the small numbers, the
    // _DownParticles object and the WaterDownButton, so check each use before changing the sign.
    waterUp = !part.isGatewayToUp;
    regionToSwitch = parts[leg + 1].RegionType;
    if (GatewayAnimation* anim = _gatewayAnimation.get()) anim->set_IsUp(part.isGatewayToUp);
    if (_smallNumbers) _smallNumbers->SetActive(waterUp);
    if (_bigNumbers) _bigNumbers->SetActive(!waterUp);
    if (GatewayAnimation* anim = _gatewayAnimation.get())
        anim->relocate(std::max(s + part.ToChangeDistance, 250.0f));
    if (_CamCollider) {
        _CamCollider->gameObject()->SetActive(true);
        // The camera's lock area is part of the lock's layout: it stands where the lock does.
        if (Component* area = _CamCollider->_GateWayCameraCollider.get(); area && _gatewayAnimation) {
            // Takes its x from the animation, so this has to stay after relocate. Only x changes;
            // the area keeps its own y and z.
            const Vector3 p = area->transform()->position();
            area->transform()->set_position({_gatewayAnimation->transform()->position().x, p.y, p.z});
        }
    }
    if (_camCM) _camCM->DisableCameraCollider();
    isPlaced = true;
    // Comes after waterUp is set, since the reset chooses the particles by it.
    resetGateway();
    Log::Infof("Gateway: the lock stands at x {} on the way into region {}",
               _gatewayAnimation ? _gatewayAnimation->transform()->position().x : 0.0f,
               static_cast<int>(regionToSwitch));
}

// Brings the lock back to its state before a passage: gates shut, the zones' one-time flags
// cleared, the middle zone on and the exit zone off. The exit zone is switched on by
// ChangeWaterLevel, so the tug cannot start the exit step before the water step is done.
void Gateway::resetGateway() {
    CloseAll();
    for (auto* z : {&_colliderLarge, &_colliderEnterBox, &_colliderMiddleBox, &_colliderExitBox})
        if (*z) (*z)->resetBools();
    if (_colliderMiddleBox) _colliderMiddleBox->gameObject()->SetActive(true);
    if (_colliderExitBox) _colliderExitBox->gameObject()->SetActive(false);
    if (_UpParticles) _UpParticles->SetActive(!waterUp);
    if (_DownParticles) _DownParticles->SetActive(waterUp);
}

void Gateway::openAll() {
    if (GatewayAnimation* a = _gatewayAnimation.get()) {
        a->set_OpenGateLeft(true);
        a->set_OpenGateRight(true);
    }
}

void Gateway::CloseAll() {
    if (GatewayAnimation* a = _gatewayAnimation.get()) {
        a->set_OpenGateLeft(false);
        a->set_OpenGateRight(false);
    }
}

void Gateway::ColliderEnter(ColliderIndex index) {
    switch (index) {
        case ColliderIndex::EnterWeather:
            if (_waterController) _waterController->set_WaterOff(true);
            break;
        case ColliderIndex::EnterGate:
            if (UI_controller) UI_controller->enableGatewayButtons(waterUp);
            EnterToLeftGate();
            break;
        case ColliderIndex::MiddleWater:
            EnterToMiddleGateway();
            break;
        case ColliderIndex::ExitGate:
            EnterToRightGate();
            break;
    }
}

// Leaving the exit zone brings back normal background movement and the waves. Leaving the entrance
// changes the background stage only when waterUp is false; otherwise ChangeWaterLevel does it once
// the water step ends, so one passage moves the stage on once. The other two zones need nothing on
// exit.
void Gateway::ColliderExit(ColliderIndex index) {
    if (index == ColliderIndex::ExitGate) {
        if (_parallax) _parallax->setNormalMove();
        if (_waterController) _waterController->set_WaterOff(false);
    } else if (index == ColliderIndex::EnterGate && !waterUp) {
        if (_parallax) {
            _parallax->NextStage(regionToSwitch);
            _parallax->setSlowMove();
        }
    }
}

void Gateway::glow(int which, bool on) {
    ShipController_UI* ui = UI_controller.get();
    if (!ui) return;
    Image* img = which == kGate        ? ui->m_GlowGate.get()
                 : which == kWaterDown ? ui->m_GlowWaterDown.get()
                                       : ui->m_GlowWatterUp.get();
    if (img) ui->AnimateGlowImage(img, on);
}

// Stops the tug at the entrance and leaves the next move to the player: the gate opens when the
// bound button is pressed.
void Gateway::EnterToLeftGate() {
    hold(zoneX(_colliderEnterBox));
    onStopShipLeftListener();
    if (UI_controller && UI_controller->GateOpenButton)
        UI_controller->GateOpenButton->onDown.AddListener(Delegate<>(this, &Gateway::OpenLeftGate));
    else
        Utils::DebugLog("Gateway: no gate button to bind");
    glow(kGate, true);
    if (_parallax) _parallax->StopEffect();
}

void Gateway::giveControlLater(float seconds) {
    // A repeated press replaces the pending return of control, so the delay starts again and two
    // timers never run side by side.
    if (controlCor_) StopCoroutine(controlCor_);
    controlCor_ = StartCoroutine(GiveControl(seconds));
}

Routine Gateway::GiveControl(float seconds) {
    // Counts real seconds, so a changed time scale does not stretch or stop the wait.
    co_await WaitForSecondsRealtime(seconds);
    // Cleared together with the return of control; were it left set, Update could take the
    // controls away again.
    holding_ = false;
    if (_ship) _ship->set_ManualControll(true);
}

// Starts the gate, its sound and the timer that frees the tug. The button stays bound until the
// animation reports the gate open, so a second press before that runs this again.
void Gateway::OpenLeftGate() {
    GatewayAnimation* anim = _gatewayAnimation.get();
    if (_ship) _ship->set_PointToMove(-1);
    glow(kGate, false);
    const float openTime = anim ? anim->_OpenTime : 0;
    // Control returns partway through the opening: with an open time of 4 s, after 0.4 s when
    // waterUp is true and after 2.6 s when it is false. OpenRightGate uses the two factors the
    // other way round. Without an animation the open time is 0.
    giveControlLater(openTime * (waterUp ? 0.1f : 0.65f));
    if (_parallax) _parallax->StopEffect();
    if (GateSound) GateSound->Play();
    if (!waterUp && _CamCollider && _ship) {
        if (PhysicsPoint* main = _ship->getGeneralRB(); main && main->body) {
            // Moves the camera collider to the x of the tug's main body and leaves its height and
            // depth alone.
            const Vector3 p = _CamCollider->transform()->position();
            _CamCollider->transform()->set_position({main->body->transform()->position().x, p.y, p.z});
        }
    }
    if (!anim) {
        Utils::DebugLog("Gateway: no lock animation; the entrance gate opens at once");
        if (UI_controller && UI_controller->GateOpenButton)
            UI_controller->GateOpenButton->onDown.RemoveAllListeners();
        return;
    }
    // The animation can finish after the lock has been destroyed, so the callback goes through
    // this reference and tests it first.
    Ref<Gateway> self(this);
    anim->GateUse(
        GatewayAnimation::Gates::Left, GatewayAnimation::GateActions::Open,
        [self] {
            Gateway* g = self.get();
            if (!g) return;
            if (g->GateSound) g->GateSound->Stop();
            // The exit gate is opened with the same button. If this handler stayed bound, that
            // later press would run OpenLeftGate as well as OpenRightGate.
            if (g->UI_controller && g->UI_controller->GateOpenButton)
                g->UI_controller->GateOpenButton->onDown.RemoveAllListeners();
        },
        true);
}

// Holds the tug in the middle of the lock and binds just one of the two water buttons, the one
// that fits waterUp.
void Gateway::EnterToMiddleGateway() {
    hold(zoneX(_colliderMiddleBox));
    onStopWaterLevelListener();
    ShipController_UI* ui = UI_controller.get();
    if (!ui) {
        Utils::DebugLog("Gateway: no control panel for the water buttons");
        return;
    }
    ButtonV2* button = waterUp ? ui->WaterDownButton.get() : ui->WaterUpButton.get();
    if (button) button->onDown.AddListener(Delegate<>(this, &Gateway::ChangeWaterLevel));
    glow(waterUp ? kWaterDown : kWaterUp, true);
}

void Gateway::ChangeWaterLevel() {
    // Clears both glows, so this need not know which one EnterToMiddleGateway lit.
    glow(kWaterDown, false);
    glow(kWaterUp, false);
    Ref<Gateway> self(this);
    // Everything that must wait for the new water level is gathered here, so the path without an
    // animation can call it directly and end in the same state.
    auto arrived = [self] {
        Gateway* g = self.get();
        if (!g) return;
        g->holding_ = false;
        if (g->_ship) g->_ship->set_ManualControll(true);
        // The middle zone goes off and the exit zone comes on together; this is what opens the way
        // to the exit step.
        if (g->_colliderMiddleBox) g->_colliderMiddleBox->gameObject()->SetActive(false);
        if (g->_colliderExitBox) g->_colliderExitBox->gameObject()->SetActive(true);
        // The counterpart of the stage change in ColliderExit, which covers the case where waterUp
        // is false.
        if (g->waterUp && g->_parallax) {
            g->_parallax->NextStage(g->regionToSwitch);
            g->_parallax->setSlowMove();
        }
        if (ShipController_UI* ui = g->UI_controller.get()) {
            if (ui->WaterDownButton) ui->WaterDownButton->onDown.RemoveAllListeners();
            if (ui->WaterUpButton) ui->WaterUpButton->onDown.RemoveAllListeners();
        }
        if (g->_CamCollider) g->_CamCollider->setCameraCollider({0, 0}, !g->waterUp, false, 1, true);
    };
    GatewayAnimation* anim = _gatewayAnimation.get();
    if (!anim) {
        Utils::DebugLog("Gateway: no lock animation; the water level changes at once");
        arrived();
        return;
    }
    anim->GatewayUse(waterUp ? GatewayAnimation::GatewayActions::Up : GatewayAnimation::GatewayActions::Down,
                     arrived);
}

void Gateway::EnterToRightGate() {
    // Uses the middle zone's x, not the exit zone's, so the tug waits back from the exit gate. The
    // middle zone's object is switched off by now, but its transform still gives the position.
    hold(zoneX(_colliderMiddleBox));
    if (UI_controller && UI_controller->GateOpenButton)
        UI_controller->GateOpenButton->onDown.AddListener(Delegate<>(this, &Gateway::OpenRightGate));
    glow(kGate, true);
    onOpenRightGateListener();
    // The effect was stopped at the entrance and starts again only when the current weather's
    // Deficulty is above 0.5.
    if (_weatherController && _weatherController->CurSetting.Deficulty > 0.5f && _parallax)
        _parallax->StartEffect();
}

void Gateway::OpenRightGate() {
    glow(kGate, false);
    GatewayAnimation* anim = _gatewayAnimation.get();
    const float openTime = anim ? anim->_OpenTime : 0;
    giveControlLater(openTime * (waterUp ? 0.65f : 0.1f));
    if (GateSound) GateSound->Play();
    Ref<Gateway> self(this);
    // Ends the passage on the panel: the gate button is unbound and the lock buttons are put away.
    // The path without an animation calls it at once.
    auto opened = [self] {
        Gateway* g = self.get();
        if (!g) return;
        if (g->GateSound) g->GateSound->Stop();
        if (g->_parallax) g->_parallax->setNormalMove();
        if (ShipController_UI* ui = g->UI_controller.get()) {
            if (ui->GateOpenButton) ui->GateOpenButton->onDown.RemoveAllListeners();
            ui->disableGatewayButtons();
        }
    };
    if (!anim) {
        Utils::DebugLog("Gateway: no lock animation; the exit gate opens at once");
        opened();
        return;
    }
    anim->GateUse(GatewayAnimation::Gates::Right, GatewayAnimation::GateActions::Open, opened, false);
}

// ---- GatewayCollider ----

bool GatewayCollider::IsShip(const Collider2D* other) {
    if (!other) return false;
    // Climbs from the collider through its parents, so a part nested below the object tagged
    // "Ship" counts as the tug too.
    for (const Transform* t = other->transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Ship")) return true;
    return false;
}

void GatewayCollider::OnTriggerEnter2D(Collider2D* other) {
    // The tug can have several colliders, and only the first to enter is passed on; without the
    // flag a step would bind its button handler more than once. The flag stays set until
    // resetGateway.
    if (isEnterSet || !IsShip(other)) return;
    isEnterSet = true;
    if (gateway) gateway->ColliderEnter(index);
}

void GatewayCollider::OnTriggerExit2D(Collider2D* other) {
    // Likewise, the first of the tug's colliders to leave counts as the exit, even if others are
    // still inside.
    if (isExitSet || !IsShip(other)) return;
    isExitSet = true;
    if (gateway) gateway->ColliderExit(index);
}

// ---- LocationSwitcher ----

void LocationSwitcher::Reflect(FieldVisitor& v) {
    v.field("leftGate", leftGate)
        .field("rightGate", rightGate)
        .field("weatherInGateway", weatherInGateway)
        .field("onSwitched", onSwitched)
        .field("isStart", isStart)
        .field("dist", dist);
}

void LocationSwitcher::OnEnable() {
    // Looks the collider up only when none is set, so an assigned one is kept and enabling again
    // costs no new search.
    if (!RadiusCollider) RadiusCollider = GetComponent<CircleCollider2D>();
}

REGISTER_COMPONENT(Gateway) {
    // The names are plain strings, so renaming a method in the class does not change the name it
    // is registered under.
    t.method("OpenLeftGate", &Gateway::OpenLeftGate)
        .method("ChangeWaterLevel", &Gateway::ChangeWaterLevel)
        .method("OpenRightGate", &Gateway::OpenRightGate)
        .method("openAll", &Gateway::openAll)
        .method("CloseAll", &Gateway::CloseAll);
}
REGISTER_COMPONENT(GatewayCollider) {}
REGISTER_COMPONENT(LocationSwitcher) {}

}  // namespace rivertow
