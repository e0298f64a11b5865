/*
 * Links the on-screen controls and gauges to one tug at a time. setShip adds listeners to the tug,
 * its ShipUI, its rope and the panel's own controls, and unbindShip removes the same set, so a
 * listener added in one must be removed in the other. Presses then go out through ShipUI and
 * cooling through the tug, while health, temperature, turbo and rope strain come back as events
 * that set the gauges. The river lock buttons and the glowing images run on tweens, and each new
 * tween first kills the one it replaces.
 */
#include "voyage/ShipController_UI.h"

#include <cmath>

#include "core/DataManager.h"
#include "core/Vibra.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "simulation/CableComponent.h"
#include "simulation/ShipController.h"
#include "simulation/ShipUI.h"
#include "simulation/WavesController.h"
#include "simulation/WeatherController.h"
#include "ui/ButtonV2.h"
#include "voyage/Arrow_indicator.h"
#include "voyage/Bust_indicator.h"
#include "voyage/CountdownScript.h"
#include "voyage/ProgressBar.h"
#include "voyage/Vertical_slider.h"

namespace rivertow {

using namespace engine;

namespace {
// Calls a method that scene data may bind on a component of a type this panel does not
// know (the wave-boost script, the turbo word effect).
bool CallBound(Component* c, const char* method, const CallArg& arg = {}) {
    if (!c) return false;
    // The method is found by its registered name, so it must be listed in the component's own
    // registration; otherwise the call only logs a warning and returns false.
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindFor(c);
    const MethodInvoker* inv = info ? info->FindMethod(method) : nullptr;
    if (!inv) {
        Log::Warningf("ShipController_UI: {} has no method {}", c->typeName(), method);
        return false;
    }
    return (*inv)(c, arg);
}
}  // namespace

void ShipController_UI::Reflect(FieldVisitor& v) {
    v.field("ShipHealsText", ShipHealsText)
        .field("WaterSlider", WaterSlider)
        .field("RopeButton", RopeButton)
        .field("ForceButton", ForceButton)
        .field("Termometr_arrow", Termometr_arrow)
        .field("Heals_arrow", Heals_arrow)
        .field("Bust_indicator", Bust_indicator_)
        .field("RopeBrake_indicator", RopeBrake_indicator)
        .field("WaterDownButton", WaterDownButton)
        .field("WaterUpButton", WaterUpButton)
        .field("GateOpenButton", GateOpenButton)
        .field("RectWaterDown", RectWaterDown)
        .field("RectWaterUp", RectWaterUp)
        .field("RectGateOpen", RectGateOpen)
        .field("m_RopeLampOn", m_RopeLampOn)
        .field("m_TurboText", m_TurboText)
        .field("m_GlowWatterUp", m_GlowWatterUp)
        .field("m_GlowWaterDown", m_GlowWaterDown)
        .field("m_GlowGate", m_GlowGate)
        .field("TypeAnim", TypeAnim)
        .field("TimeAnim", TimeAnim)
        .field("isVibration", isVibration);
}

void ShipController_UI::registerPanel() {
    SceneRegistry::Of(this).Register<IShipControllerUIPanel>(this);
}

void ShipController_UI::MyAwake() {
    registerPanel();
}

void ShipController_UI::Start() {
    // Also once every object of the scene is awake, so a start-up list that leaves out
    // MyAwake still finds the panel in the registry (the first registration stays).
    registerPanel();
}

// ---- binding to the tug

void ShipController_UI::unbindShip() {
    // Works from the references kept at binding time, so it must run before setShip overwrites
    // them. Each removal names the same object and method as the matching AddListener or Add.
    if (ShipUI* ui = shipUI_.get()) {
        ui->onHealsChange.RemoveListener(Delegate<float>(this, &ShipController_UI::onHeals));
        ui->onTemperatureChange.RemoveListener(Delegate<float>(this, &ShipController_UI::onTemperature));
    }
    // The rope kept at binding is used, not the tug's current Rope, so the listeners come off the
    // object they were put on.
    if (auto* cable = dynamic_cast<CableComponent*>(rope_.get())) {
        cable->onUpdateBreakForce.Remove(this, &ShipController_UI::UpdateRomeIndicator);
        cable->onBlink.Remove(this, &ShipController_UI::onRopeBlink);
    }
    if (ShipController* s = _ship.get()) {
        s->onTurboCountChange.Remove(this, &ShipController_UI::onTurboCount);
        s->onManualControl.Remove(this, &ShipController_UI::SetInteracteble);
        s->onAnimTurbo.Remove(this, &ShipController_UI::CheckTurdo);
    }
    // The buttons and the slider belong to the panel and outlive a change of tug; listeners left
    // on them would double up at the next setShip.
    if (ButtonV2* b = RopeButton.get()) {
        b->onDown.RemoveListener(Delegate<>(this, &ShipController_UI::turboDown));
        b->onUp.RemoveListener(Delegate<>(this, &ShipController_UI::turboUp));
    }
    if (ButtonV2* b = ForceButton.get()) {
        b->onDown.RemoveListener(Delegate<>(this, &ShipController_UI::throttleDown));
        b->onUp.RemoveListener(Delegate<>(this, &ShipController_UI::throttleUp));
    }
    if (Vertical_slider* w = WaterSlider.get())
        w->onChange.RemoveListener(Delegate<float>(this, &ShipController_UI::onCooling));
}

void ShipController_UI::setShip(ShipController* ship) {
    // A second spawn rebinds: the old tug's listeners go first, so nothing fires twice.
    unbindShip();
    _ship = ship;
    if (!ship) return;
    ShipUI* ui = ship->GetComponent<ShipUI>();
    // The tug's own object is tried first, then its children, inactive ones included.
    if (!ui) ui = ship->gameObject()->GetComponentInChildren<ShipUI>(true);
    shipUI_ = ui;
    if (!ui) Log::Error("ShipController_UI: the tug has no ShipUI; the buttons drive nothing.");

    if (ui) {
        ui->onHealsChange.AddListener(Delegate<float>(this, &ShipController_UI::onHeals));
        ui->onTemperatureChange.AddListener(Delegate<float>(this, &ShipController_UI::onTemperature));
    }
    // With minTemp 40 and maxTemp 90 the ranges are 0 to 40, 40 to 90, 80 to 90 and 90 to 1000;
    // the third lies over the end of the second.
    if (Arrow_indicator* t = Termometr_arrow.get())
        t->Init(120, {{0, ship->minTemp},
                      {ship->minTemp, ship->maxTemp},
                      {ship->maxTemp - 10, ship->maxTemp},
                      {ship->maxTemp, 1000}});
    if (Bust_indicator* b = Bust_indicator_.get()) b->Init(b->MaxValue);

    if (ButtonV2* b = RopeButton.get()) {
        b->onDown.AddListener(Delegate<>(this, &ShipController_UI::turboDown));
        b->onUp.AddListener(Delegate<>(this, &ShipController_UI::turboUp));
    }
    if (ButtonV2* b = ForceButton.get()) {
        b->onDown.AddListener(Delegate<>(this, &ShipController_UI::throttleDown));
        b->onUp.AddListener(Delegate<>(this, &ShipController_UI::throttleUp));
    }
    if (Vertical_slider* w = WaterSlider.get())
        w->onChange.AddListener(Delegate<float>(this, &ShipController_UI::onCooling));
    // A button already held when the tug arrives (the throttle key held through the loading
    // screen) drives it from the start: its press went out before anyone listened.
    if (ButtonV2* b = ForceButton.get(); b && b->isPressed) throttleDown();
    if (ButtonV2* b = RopeButton.get(); b && b->isPressed) turboDown();

    rope_ = ship->Rope;
    if (auto* cable = dynamic_cast<CableComponent*>(rope_.get())) {
        cable->onUpdateBreakForce.Add(this, &ShipController_UI::UpdateRomeIndicator);
        cable->onBlink.Add(this, &ShipController_UI::onRopeBlink);
    }

    ship->onTurboCountChange.Add(this, &ShipController_UI::onTurboCount);
    // Puts the gauge at 1 straight away instead of waiting for the tug's first turbo event.
    onTurboCount(1);
    ship->onManualControl.Add(this, &ShipController_UI::SetInteracteble);
    ship->onAnimTurbo.Add(this, &ShipController_UI::CheckTurdo);

    // The lock buttons wait below the panel, hidden, until the lock asks for them.
    Vector2* anchors[3] = {&startAnchorWDown, &startAnchorWUp, &startAnchorGateOpen};
    RectTransform* rects[3] = {RectWaterDown.get(), RectWaterUp.get(), RectGateOpen.get()};
    for (int i = 0; i < 3; ++i) {
        RectTransform* r = rects[i];
        if (!r) continue;
        // A slide still running from the last tug would go on moving the button after it is put in
        // its waiting place.
        Tweens::Kill(r);
        // A rebind keeps the laid-out place remembered the first time.
        if (!anchorsKept_) *anchors[i] = r->anchoredPosition();
        // From here on the rect's y no longer tells the laid-out place; enableGatewayButtons takes
        // it from the saved anchors.
        r->set_anchoredPosition({r->anchoredPosition().x, 0});
        r->gameObject()->SetActive(false);
    }

    // Set only after the loop, so that the first pass saves all the anchors and not just the first
    // one.
    anchorsKept_ = true;
    registerPanel();

    if (Vertical_slider* w = WaterSlider.get()) {
        // Cooling stays off until the data store answers and its temperature tutorial counts as
        // complete. With no data store it stays off.
        w->set_enabled(false);
        if (DataManager::instance) {
            Ref<Vertical_slider> slider = w;
            DataManager::getInstance([slider](DataManager& d) {
                if (slider) slider->set_enabled(d.Tutorial.IsTemperatureTutorComplete());
            });
        }
    }
}

bool ShipController_UI::SameHealsText(float a, float b) {
    // Below 1e5 a float's seven significant digits are within 0.05 tenths of its value: two
    // values within 0.4 tenths of one whole number of tenths both round to it.
    if (!(a > 0 && a < 1e5f && b > 0 && b < 1e5f)) return false;
    // 45.31 and 45.28 become 453.1 and 452.8, both near 453, so both read 45.3. 45.31 and 45.37
    // fail, as 453.7 is too far from 453. A false result does not prove that the texts differ; it
    // only costs one more formatting.
    const double ta = static_cast<double>(a) * 10.0, tb = static_cast<double>(b) * 10.0;
    const double k = std::nearbyint(ta);
    return std::fabs(ta - k) < 0.4 && std::fabs(tb - k) < 0.4;
}

// The arrow follows every report; only the text is held back. The exact comparison also catches a
// repeated 0, which SameHealsText rejects.
void ShipController_UI::onHeals(float h) {
    if (Arrow_indicator* a = Heals_arrow.get()) a->setValue(h);
    Text* t = ShipHealsText.get();
    if (!t) return;
    // The tug reports its health every step: the text is formatted again only when it may show
    // something else, or when something else was written over it.
    if ((h == healsShown_ || SameHealsText(h, healsShown_)) && t->text() == healsText_) return;
    healsText_ = FormatNumber(h, "N1");
    healsShown_ = h;
    t->set_text(healsText_);
}

void ShipController_UI::onTemperature(float t) {
    if (Arrow_indicator* a = Termometr_arrow.get()) a->setValue(t);
}

void ShipController_UI::onTurboCount(float v) {
    if (Bust_indicator* b = Bust_indicator_.get()) b->setValue(v);
}

void ShipController_UI::onCooling(float v) {
    if (ShipController* s = _ship.get()) s->SetCoolingSystem(v);
}

void ShipController_UI::onRopeBlink(bool b) {
    if (ProgressBar* p = RopeBrake_indicator.get()) p->setBlink(b);
}

void ShipController_UI::turboDown() {
    if (ShipUI* ui = shipUI_.get()) ui->SetTurbo(true);
    vibroOn();
}
void ShipController_UI::turboUp() {
    if (ShipUI* ui = shipUI_.get()) ui->SetTurbo(false);
}
// Also called by setShip for a button already held. The event goes out even when the tug has no
// ShipUI, so its listeners still hear the press.
void ShipController_UI::throttleDown() {
    vibroOn();
    onThrottleButton.Invoke(true);
    if (ShipUI* ui = shipUI_.get()) ui->SetSpeed(1);
}
void ShipController_UI::throttleUp() {
    onThrottleButton.Invoke(false);
    if (ShipUI* ui = shipUI_.get()) ui->SetSpeed(0);
}

// ---- gauges

void ShipController_UI::SetWaveZones(float PositionGreenCenter) {
    if (Bust_indicator* b = Bust_indicator_.get()) b->SetZone(PositionGreenCenter);
}

void ShipController_UI::CheckTurdo(bool _isPerfect) {
    if (Component* t = m_TurboText.get()) CallBound(t, "AnimateText", CallArg(_isPerfect));
}

// setProgress must run before GetProgressId, since it is what updates the index. Indices up to 2
// leave the lamp white; with 8 segments a strain of 0.5 gives index 3, and the lamp takes the
// colour just painted on the fourth segment.
void ShipController_UI::UpdateRomeIndicator(float _value) {
    ProgressBar* bar = RopeBrake_indicator.get();
    if (!bar) return;
    bar->setProgress(_value, 0);
    const int i = bar->GetProgressId();
    Image* lamp = m_RopeLampOn.get();
    if (!lamp) {
        m_ColorSeq.Kill();
        return;
    }
    Color to = Color::white();
    if (i > 2 && i < static_cast<int>(bar->parts.size()) && bar->parts[static_cast<std::size_t>(i)])
        to = bar->parts[static_cast<std::size_t>(i)]->color();
    // The meter reports every step. A lamp already at its colour, with no tween under way or one
    // that holds it there, would only get another tween holding it there: none is started.
    const bool atTarget = lamp->color() == to;
    if (atTarget && lampTarget_ == to && (lampHeld_ || !m_ColorSeq.IsActive())) return;
    m_ColorSeq.Kill();
    m_ColorSeq = DOColor(lamp, to, 0.25f);
    m_ColorSeq.SetEase(Ease::Linear);
    lampTarget_ = to;
    // True when the tween began with the lamp already at its target, so it does not change the
    // colour and the next equal report can leave it running.
    lampHeld_ = atTarget;
}

// ---- river lock

Vector2 ShipController_UI::lockAnchor(int i) const {
    return i == 0 ? startAnchorWDown : (i == 1 ? startAnchorWUp : startAnchorGateOpen);
}

// Up shows the water-down button and its opposite the water-up button; the gate button comes with
// both. The buttons are activated before they slide, so the movement is seen.
void ShipController_UI::enableGatewayButtons(bool Up) {
    if (RectWaterDown && Up) RectWaterDown->gameObject()->SetActive(true);
    if (RectWaterUp && !Up) RectWaterUp->gameObject()->SetActive(true);
    if (RectGateOpen) RectGateOpen->gameObject()->SetActive(true);
    RectTransform* rects[3] = {RectWaterDown.get(), RectWaterUp.get(), RectGateOpen.get()};
    for (int i = 0; i < 3; ++i) {
        if (!rects[i]) continue;
        // Ends a slide-out still under way, whose OnComplete would otherwise hide the button that
        // was just shown.
        Tweens::Kill(rects[i]);
        DOAnchorPosY(rects[i], lockAnchor(i).y, TimeAnim)->SetEase(TypeAnim);
    }
}

void ShipController_UI::disableGatewayButtons() {
    RectTransform* rects[3] = {RectWaterDown.get(), RectWaterUp.get(), RectGateOpen.get()};
    for (RectTransform* r : rects) {
        if (!r) continue;
        Tweens::Kill(r);
        // The object is hidden only once the slide has finished, and the Ref covers its being
        // destroyed before then.
        Ref<GameObject> go = r->gameObject();
        DOAnchorPosY(r, 0, TimeAnim)->SetEase(TypeAnim).OnComplete([go] {
            if (go) go->SetActive(false);
        });
    }
    // The listeners go at once, not at the end of the slide, so a press on a button that is
    // sliding away reaches none of them. Whoever shows the buttons again has to add listeners
    // anew.
    for (ButtonV2* b : {WaterDownButton.get(), WaterUpButton.get(), GateOpenButton.get()})
        if (b) b->onDown.RemoveAllListeners();
}

// Fades the image out over 0.15 seconds and then, if enabled, pulses it between 0 and 1 without
// end, one second each way. Disabling is the same fade with no pulse after it.
void ShipController_UI::AnimateGlowImage(Image* _image, bool _isEnabled) {
    if (!_image) return;
    // The map holds at most one tween per image. Without this kill an old pulse would go on
    // fighting the new fade over the alpha.
    if (auto it = m_GlowSequences.find(_image); it != m_GlowSequences.end()) {
        it->second.Kill();
        m_GlowSequences.erase(it);
    }
    Ref<Image> img = _image;
    Sequence seq = Tweens::Sequence();
    seq.Append(DOFade(_image, 0, 0.15f));
    // The callback uses this directly; SetLink and the kills in OnDestroy end the sequence
    // together with the panel.
    seq.AppendCallback([this, img, _isEnabled] {
        if (!img) return;
        img->set_color(img->color().withAlpha(0));
        if (_isEnabled) {
            Tween pulse = DOFade(img.get(), 1, 1);
            pulse.SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo).SetLink(this);
            // Replaces the finished fade under the same key, so the next call for this image finds
            // the pulse and kills it.
            m_GlowSequences[img.get()] = pulse;
        }
    });
    seq.SetLink(this);
    m_GlowSequences[_image] = seq;
}

// ---- small bound calls

void ShipController_UI::SetInteracteble(bool) {}

void ShipController_UI::SetBustScript(Component* Bust) {
    _Bust = Bust;
}

void ShipController_UI::SetBustNeededSlide() {
    if (Component* b = _Bust.get()) CallBound(b, "SetNeededSlide");
}

void ShipController_UI::vibroOn() {
    Vibra::OneShot(Vibra::Type::Select, 0);
}

bool ShipController_UI::IsSafeZone() const {
    WeatherController* w = WeatherController::instance;
    // With no weather or no waves controller the water counts as calm, so OnEnable and OnDisable
    // leave the countdown alone.
    if (!w || !w->wavesController) return true;
    return !w->wavesController->IsWavesStart;
}

bool ShipController_UI::IsCoolingSliderActive() const {
    return WaterSlider && WaterSlider->isActiveAndEnabled();
}

// Showing the panel starts the countdown and hiding it stops it, in both cases only if waves are
// running at that moment.
void ShipController_UI::OnEnable() {
    if (CountdownScript* c = CountdownScript::Instance(); c && !IsSafeZone()) c->StartTimer();
}

void ShipController_UI::OnDisable() {
    if (CountdownScript* c = CountdownScript::Instance(); c && !IsSafeZone()) c->StopTimer();
}

void ShipController_UI::Update() {
    if (Time::timeScale() == 0) {
        // isOff makes the vibration stop once per pause instead of on every frame; it is cleared
        // when time runs again, ready for the next pause.
        if (!isOff) {
            isOff = true;
            Vibra::AllVibraOff();
        }
    } else {
        isOff = false;
    }
}

void ShipController_UI::OnDestroy() {
    // The tug, rope and controls may still raise events after the panel is gone, so its listeners
    // are removed before the glow tweens are ended.
    unbindShip();
    for (auto& [img, tw] : m_GlowSequences) tw.Kill();
    m_GlowSequences.clear();
}

REGISTER_COMPONENT(ShipController_UI) {
    t.method("MyAwake", &ShipController_UI::MyAwake)
        .method("SetWaveZones", &ShipController_UI::SetWaveZones)
        .method("CheckTurdo", &ShipController_UI::CheckTurdo)
        .method("UpdateRomeIndicator", &ShipController_UI::UpdateRomeIndicator)
        .method("enableGatewayButtons", &ShipController_UI::enableGatewayButtons)
        .method("disableGatewayButtons", &ShipController_UI::disableGatewayButtons)
        .method("SetBustNeededSlide", &ShipController_UI::SetBustNeededSlide)
        .method("vibroOn", &ShipController_UI::vibroOn);
}

}  // namespace rivertow
