/*
 * Passes throttle, turbo and rope input to the tug and sends the tug's readings out as events. The
 * tug may be found twice: on the configured object in Awake, then through the registry, and only
 * the registry answer attaches this UI to the tug and its broken event. Without a live tug the
 * input methods do nothing.
 */
#include "simulation/ShipUI.h"

#include "simulation/ShipController.h"
#include "simulation/SimulationInterfaces.h"

namespace rivertow {

void ShipUI::Reflect(engine::FieldVisitor& v) {
    v.field("_shipController", _shipController)
        .field("onSpeedChange", onSpeedChange)
        .field("onTemperatureChange", onTemperatureChange)
        .field("onHealsChange", onHealsChange)
        .field("jetController", jetController);
}

void ShipUI::Awake() {
    if (!_shipController) _shipController = engine::Ref<engine::GameObject>(gameObject());
    if (auto* own = _shipController->GetComponent<ShipController>())
        controller = engine::Ref<ShipController>(own);
    engine::SceneRegistry::Of(this).Ask<ShipController>(this, [this](ShipController* s) { ShipGetted(s); });
    if (!jetController) {
        // Searched only when the scene names no jet; the first component that implements IShipJet
        // is taken.
        for (auto* c : engine::FindObjectsOfType<engine::Component>(true)) {
            if (dynamic_cast<IShipJet*>(c)) {
                jetController = engine::Ref<engine::Component>(c);
                break;
            }
        }
    }
}

void ShipUI::OnDestroy() {
    if (ShipController* s = controller.get()) {
        s->ShipUIDelete(this);
        s->onBroken.Remove(this, &ShipUI::onBrokenChanged);
    }
}

void ShipUI::ShipGetted(ShipController* ship) {
    if (!ship) return;
    controller = engine::Ref<ShipController>(ship);
    ship->ShipUIInit(this);
    ship->onBroken.Add(this, &ShipUI::onBrokenChanged);
}

// The throttle is zeroed on breaking and nothing here restores it on repair. The direct setJet
// call stills the jet even when SetSpeed returns early for lack of a tug.
void ShipUI::onBrokenChanged(bool broken) {
    if (!broken) return;
    SetSpeed(0);
    setJet(0, 0);
}

// The reference holds a plain Component, so the cast finds the jet interface; a missing or
// unrelated component makes this a no-op.
void ShipUI::setJet(float timer, float force) {
    if (auto* jet = dynamic_cast<IShipJet*>(jetController.get())) {
        jet->set_timer(timer);
        jet->set_Force(force);
    }
}

void ShipUI::SetSpeed(float slider) {
    ShipController* s = controller.get();
    if (!s) return;
    s->set_UIPower(slider);
    // A broken tug still receives the slider value, but its jet stays at zero force.
    setJet(0, s->isBroken() ? 0.0f : slider);
}

void ShipUI::SetTurbo(bool act) {
    if (ShipController* s = controller.get()) s->isTurboEnable = act;
}

void ShipUI::SetRopeLenght(float Deltalenght) {
    if (ShipController* s = controller.get()) s->set_UIRope(Deltalenght);
}

void ShipUI::ShipUIUpdate() {
    ShipController* s = controller.get();
    if (!s) return;
    _manualControll = s->ManualControll();
    onSpeedChange.Invoke(s->currentSpeed);
    onTemperatureChange.Invoke(s->Temperature());
    onHealsChange.Invoke(s->Heals());
}

REGISTER_COMPONENT(ShipUI) {
    t.method("SetSpeed", &ShipUI::SetSpeed)
        .method("SetTurbo", &ShipUI::SetTurbo)
        .method("SetRopeLenght", &ShipUI::SetRopeLenght);
}

}  // namespace rivertow
