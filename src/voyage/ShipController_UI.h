#pragma once
// ShipController_UI: the voyage's control panel. Once the tug is spawned, setShip binds the
// hold buttons (throttle, turbo), the cooling lever, the health and temperature dials, the
// boost dial and the rope-strain bar with its lamp to the tug; the river lock slides its three
// buttons in and out through enableGatewayButtons / disableGatewayButtons.
#include <map>
#include <string>

#include "platform/Platform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "simulation/SimulationInterfaces.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace rivertow {

class ShipController;
class ShipUI;
class Vertical_slider;
class ButtonV2;
class Arrow_indicator;
class Bust_indicator;
class ProgressBar;

class ShipController_UI : public engine::Component, public IShipControllerUIPanel {
  public:
    // Widgets (scene)
    engine::Ref<engine::Text> ShipHealsText;
    engine::Ref<Vertical_slider> WaterSlider;
    engine::Ref<ButtonV2> RopeButton;   // turbo
    engine::Ref<ButtonV2> ForceButton;  // throttle
    engine::Ref<Arrow_indicator> Termometr_arrow;
    engine::Ref<Arrow_indicator> Heals_arrow;
    engine::Ref<Bust_indicator> Bust_indicator_;  // "Bust_indicator"
    engine::Ref<ProgressBar> RopeBrake_indicator;
    engine::Ref<ButtonV2> WaterDownButton, WaterUpButton, GateOpenButton;
    engine::Ref<engine::RectTransform> RectWaterDown, RectWaterUp, RectGateOpen;
    engine::Ref<engine::Image> m_RopeLampOn;
    engine::Ref<engine::Component> m_TurboText;  // the turbo word effect (AnimateText)
    engine::Ref<engine::Image> m_GlowWatterUp, m_GlowWaterDown, m_GlowGate;
    engine::Ease TypeAnim = engine::Ease::OutQuad;
    float TimeAnim = 0.5f;
    bool isVibration = false;  // kept for scene data; not read

    // Run-time
    engine::Ref<ShipController> _ship;
    engine::Vector2 startAnchorWDown, startAnchorWUp, startAnchorGateOpen;
    engine::Tween m_ColorSeq;
    std::map<const engine::Image*, engine::Tween> m_GlowSequences;
    engine::Ref<engine::Component> _Bust;  // the tug's wave-boost script
    bool isOff = false;

    void MyAwake();
    void setShip(ShipController* ship);
    void SetWaveZones(float PositionGreenCenter) override;
    void CheckTurdo(bool _isPerfect);
    void UpdateRomeIndicator(float _value);
    void enableGatewayButtons(bool Up);
    void disableGatewayButtons();
    void AnimateGlowImage(engine::Image* _image, bool _isEnabled);
    void SetInteracteble(bool A);
    void SetBustScript(engine::Component* Bust) override;
    void SetBustNeededSlide();
    void vibroOn();
    bool IsSafeZone() const override;
    bool IsCoolingSliderActive() const override;
    engine::Event<bool>* ThrottleButton() override { return &onThrottleButton; }
    engine::Event<bool> onThrottleButton;
    // The anchored y each lock button slides back to.
    engine::Vector2 lockAnchor(int i) const;
    // True when health values a and b are sure to show the same text (tenths, "N1"); false
    // when they may not.
    static bool SameHealsText(float a, float b);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void registerPanel();
    void onHeals(float h);
    void onTemperature(float t);
    void onTurboCount(float v);
    void onCooling(float v);
    void onRopeBlink(bool b);
    void turboDown();
    void turboUp();
    void throttleDown();
    void throttleUp();
    void unbindShip();
    engine::Ref<ShipUI> shipUI_;
    engine::Ref<engine::Component> rope_;
    bool anchorsKept_ = false;
    // The health text last written, and the health it was written for.
    std::string healsText_;
    float healsShown_ = -1;
    // The colour the rope lamp's last tween was sent to, and whether that tween started at it
    // (so it holds the lamp there).
    engine::Color lampTarget_;
    bool lampHeld_ = false;
};

}  // namespace rivertow
