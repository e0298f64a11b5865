/*
 * Turns joystick and button input into motion of the cart and of the one head that suits the
 * mission's cargo, and passes sand and fluid between that head and the yard. MyAwake waits for the
 * yard, because Init reads the cargo's crane kind from it. Most entry points do nothing until Init
 * has set isInit. After that setDirection stores the wanted motion, FixedUpdate applies it in each
 * physics step, and ActionOpen and ActionClose work the head and report its use to the yard.
 */
#include "cargo/Manipulator.h"

#include <cmath>

#include "cargo/CargoLoadSpawner.h"
#include "cargo/GrapController.h"
#include "cargo/ManipulatorCart.h"
#include "cargo/PlatformController.h"
#include "cargo/SandShaderController.h"
#include "core/DataManager.h"
#include "core/JStick_controller.h"
#include "core/Utils.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonV2.h"

namespace rivertow {

void Manipulator::Reflect(engine::FieldVisitor& v) {
    v.field("RotateButtons", RotateButtons);
    v.field("Manipulators", Manipulators);
    v.field("Count", Count);
    v.field("speed", speed);
    v.field("Cart", Cart);
    v.field("Spawner", Spawner);
    v.field("MoveSoundSource", MoveSoundSource);
    v.field("TutuorialPlaceObject", TutuorialPlaceObject);
    v.field("Joystick", Joystick);
    v.field("JoystickPad", JoystickPad);
    v.field("JoystickKnob", JoystickKnob);
    v.field("JoystickRadius", JoystickRadius);
}

// A stick assigned in the scene wins, then one already on the pad, which keeps its own settings.
// Only a newly added stick gets the canvas, knob and radius from here.
void Manipulator::Awake() {
    if (!Joystick && JoystickPad) {
        auto* stick = JoystickPad->gameObject()->GetComponent<JStick_controller>();
        if (!stick) {
            stick = JoystickPad->gameObject()->AddComponent<JStick_controller>();
            stick->canvas = JoystickPad->gameObject()->GetComponentInParent<engine::Canvas>();
            stick->button = JoystickKnob;
            stick->maxRadius = JoystickRadius;
        }
        Joystick = stick;
    }
    if (Joystick)
        Joystick->OnMoveVector2.AddListener(
            engine::Delegate<engine::Vector2>(this, &Manipulator::setDirection));
}

// May be called repeatedly: listeningYard_ prevents a second subscription, and Init returns early
// once done. Without a Spawner nothing is initialised here.
void Manipulator::MyAwake() {
    if (Spawner && Spawner->isInit) {
        Init();
        return;
    }
    if (Spawner && !listeningYard_) {
        Spawner->onInit.Add(this, &Manipulator::onYardInit);
        listeningYard_ = true;
    }
}

// Unsubscribes first, so the yard's event starts the crane only once.
void Manipulator::onYardInit() {
    if (Spawner && listeningYard_) Spawner->onInit.Remove(this, &Manipulator::onYardInit);
    listeningYard_ = false;
    Init();
}

void Manipulator::Init() {
    if (isInit) return;
    DataManager::getInstance([this](DataManager* d) {
        _data = d;
        if (!_data) return;
        auto& caps = _data->Capitans;
        const int ci = _data->player.CurrentCapitan;
        // This points into the Capitans list, so it stays valid only while that list is not
        // resized. An index out of range means no captain and an unchanged speed.
        _Capitan = (ci >= 0 && ci < static_cast<int>(caps.size())) ? &caps[ci] : nullptr;
        if (_Capitan) {
            // The loader skill scales the crane for good: speed 10 with a level value of 1.2
            // becomes 12. The isInit check at the top keeps a later Init from multiplying again.
            DM_skill* skill = nullptr;
            int level = 0;
            if (_Capitan->isSkillExist(DM_skill::Type::loader, skill, level) && skill)
                speed *= skill->GetValueByLevel(level);
        }
    });

    if (MoveSoundSource) startVolume = MoveSoundSource->volume();
    const DM_cargo::TypeManipulator mtype = Spawner ? Spawner->Mtype : DM_cargo::TypeManipulator::Manipulator;
    // Only the grab can be turned, as setRotation shows, so the buttons work for that kind alone.
    for (auto& b : RotateButtons)
        if (b) b->set_Interacteble(mtype == DM_cargo::TypeManipulator::Manipulator);

    _manipulators.clear();
    for (std::size_t i = 0; i < Manipulators.size(); ++i) {
        engine::GameObject* go = Manipulators[i].get();
        if (!go) continue;
        IManipulator* h = nullptr;
        engine::Component* hc = nullptr;
        for (auto& c : go->components()) {
            if ((h = dynamic_cast<IManipulator*>(c.get()))) {
                hc = c.get();
                break;
            }
        }
        if (!h) continue;
        // Objects without a head are skipped, so positions here can differ from those in
        // Manipulators. CurrentManipulator is an index into Manipulators.
        _manipulators.emplace_back(hc);
        const bool match = h->type() == mtype;
        go->SetActive(match);
        if (match) {
            // The object is activated before its head's Init, which may start tweens and timers at
            // once, as the ladle's does. isInit is still false here, so currentHead() returns null
            // to a head that asks during its own Init.
            h->Init(this);
            CurrentManipulator = static_cast<int>(i);
            if (Cart) Cart->SpeedMultiplay = h->SpeedMultiplay();
        }
    }
    if (Cart && Cart->Body) Cart->Body->set_velocity(engine::Vector2{});
    instance = this;
    isInit = true;
}

// Looks the head up afresh on each call, so a destroyed head object gives null and callers must
// check for it.
IManipulator* Manipulator::currentHead() const {
    if (!isInit || CurrentManipulator < 0 || CurrentManipulator >= static_cast<int>(Manipulators.size()))
        return nullptr;
    engine::GameObject* go = Manipulators[CurrentManipulator].get();
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<IManipulator*>(c.get())) return h;
    return nullptr;
}

engine::GameObject* Manipulator::currentHeadObject() const {
    if (CurrentManipulator < 0 || CurrentManipulator >= static_cast<int>(Manipulators.size())) return nullptr;
    return Manipulators[CurrentManipulator].get();
}

// The vector is kept until the next event, so the stick has to report zero for the crane to stop.
// Values that are not finite are dropped before they can reach the cart or the head.
void Manipulator::setDirection(engine::Vector2 dir) {
    if (!isInit) return;
    if (!std::isfinite(dir.x) || !std::isfinite(dir.y)) return;
    deltaVector = engine::Vector3(dir.x * speed, dir.y * speed, 0);
}

void Manipulator::setAction() {
    if (!isInit) return;
    IManipulator* h = currentHead();
    if (!h) return;
    if (h->isOpen())
        ActionClose();
    else
        ActionOpen();
    // Reports the state right after the command. A head that switches only when its parts arrive,
    // such as the ladle, still gives its old isOpen() here.
    onManipulatorUsed.Invoke(h->isOpen(), h->IsEmpty());
}

void Manipulator::setRotation(float angle) {
    if (!isInit) return;
    if (auto* g = dynamic_cast<GrapController*>(currentHead())) g->setRotate(angle);
}

void Manipulator::set_isAvaiblePos(bool v) {
    _isAvaiblePos = v;
    if (v) onManipulatorPlace.Invoke();
    if (IManipulator* h = currentHead()) h->setAvaiblePos(v);
}

bool Manipulator::IsManipulatorEmpty() const {
    IManipulator* h = currentHead();
    return h ? h->IsEmpty() : true;
}

// Negative count takes sand, positive count places it, and the result has the opposite sign: what
// was taken or, below zero, what was placed. returnedSand is overwritten by each call, so a caller
// must read it before the next one.
float Manipulator::UseSand(float pos, float count, float width) {
    returnedSand = 0;
    float s = 0;
    SandShaderController* last = nullptr;
    if (Spawner) {
        for (auto& fr : Spawner->sands) {
            SandShaderController* f = fr.get();
            if (!f) continue;
            // A scoop is divided by the field's Depth, so -0.03 on a field of depth 2 asks for
            // -0.015; a pour is passed on unscaled.
            const float a = count < 0 ? (f->Depth != 0 ? count / f->Depth : 0) : count;
            const float b = f->AddSand(pos, a, width);
            if (!f->isNoOptimize && b != 0) last = f;
            s += b;
        }
    }
    // When a scoop leaves the last changed field almost empty, the remnant is cleared out and
    // added to the result, so it ends up in the ladle instead of vanishing.
    if (last && count < 0 && last->progress < 0.007f) s += last->AddSand(-100, false);
    // Since s is negative for a pour, the sum is the sand that landed nowhere: 0.1 poured with
    // 0.06 placed sends 0.04 back to the yard.
    if (count > 0 && Spawner) Spawner->returnSand(s + count);
    returnedSand = s + count;
    return s;
}

float Manipulator::useFluid(float v) {
    if (!Spawner || !Spawner->_platformController) return 0;
    return Spawner->_platformController->addFluid(v);
}

// Both pending timers are cancelled first, so only the latest action decides the yard's used
// state. A handle of 0 means no timer is pending.
void Manipulator::ActionOpen() {
    if (!isInit) return;
    CancelInvoke(ActionCloseTween);
    CancelInvoke(ActionOpenTween);
    ActionCloseTween = ActionOpenTween = 0;
    if (IManipulator* h = currentHead()) h->Open();
    ActionOpenTween = Invoke(
        [this] {
            ActionOpenTween = 0;
            if (Spawner) Spawner->setManipulatorUsed(false);
        },
        2.0f, true);
}

void Manipulator::ActionClose() {
    if (!isInit) return;
    IManipulator* h = currentHead();
    if (h) h->Close();
    // The yard counts as in use from the moment of closing. One second later the timer checks
    // whether the head really holds cargo and, if not, frees the yard again. The head is looked up
    // anew then, as it may be gone.
    if (Spawner) Spawner->setManipulatorUsed(true);
    CancelInvoke(ActionOpenTween);
    CancelInvoke(ActionCloseTween);
    ActionCloseTween = ActionOpenTween = 0;
    ActionCloseTween = Invoke(
        [this] {
            ActionCloseTween = 0;
            IManipulator* head = currentHead();
            if (Spawner) Spawner->setManipulatorUsed(head && head->isCargo());
        },
        1.0f, true);
}

void Manipulator::ResetManipulator() {
    if (Cart) Cart->ResetPosition();
    if (IManipulator* h = currentHead()) h->ResetManipulator();
}

void Manipulator::FixedUpdate() {
    if (!isInit) return;
    IManipulator* h = currentHead();
    if (Cart) Cart->manualUpdate(deltaVector.x);
    if (h) h->move(deltaVector.y);
    if (h && TutuorialPlaceObject) {
        const engine::Vector2 hp = h->Position();
        const engine::Vector3 tp = TutuorialPlaceObject->position();
        // Fires in each physics step while the head is inside the window, so listeners must bear
        // repeats. A head at (10, 4) and a place at (11, 6) differ by 1 and 2, which is inside.
        if (std::fabs(hp.x - tp.x) < 1.5f && std::fabs(hp.y - tp.y) < 3) onManipulatorTutuorialPlace.Invoke();
    }
    if (MoveSoundSource) {
        if (deltaVector.magnitude() > 0.01f) {
            if (!MoveSoundSource->isPlaying()) MoveSoundSource->Play();
        } else if (Cart && Cart->Body && Cart->Body->velocity().x <= 0.01f && MoveSoundSource->isPlaying()) {
            MoveSoundSource->Stop();
        }
    }
}

void Manipulator::Update() {
    if (!isInit || !MoveSoundSource || !Cart || !Cart->Body) return;
    // Multiplying by the time scale silences the sound when the game is paused at scale 0.
    const float v = Cart->Body->velocity().magnitude() * engine::Time::timeScale();
    // Volume follows cart speed, reaching startVolume at a tenth of speed: with speed 10 and
    // startVolume 0.8, a cart moving at 0.5 gives 0.4.
    MoveSoundSource->set_volume(Utils::remap(0, speed / 10, 0, startVolume, v));
}

// The stick and the yard may outlive the crane, so both subscriptions must go, or their events
// would call into a destroyed object. instance is cleared only if a newer crane has not replaced
// it.
void Manipulator::OnDestroy() {
    if (Joystick)
        Joystick->OnMoveVector2.RemoveListener(
            engine::Delegate<engine::Vector2>(this, &Manipulator::setDirection));
    if (Spawner && listeningYard_) Spawner->onInit.Remove(this, &Manipulator::onYardInit);
    listeningYard_ = false;
    if (instance == this) instance = nullptr;
}

REGISTER_COMPONENT(Manipulator) {
    t.method("MyAwake", &Manipulator::MyAwake);
    t.method("setAction", &Manipulator::setAction);
    t.method("setRotation", &Manipulator::setRotation);
    t.method("ActionOpen", &Manipulator::ActionOpen);
    t.method("ActionClose", &Manipulator::ActionClose);
    t.method("ResetManipulator", &Manipulator::ResetManipulator);
}

}  // namespace rivertow
