#pragma once
// FluidContainer: one liquid tank of a tank barge. In the loading yard the tank stands open and
// the tube head's stream raises its fill until it is full, when the hatch closes. The fill is
// drawn by the fluid shader ("_Fullnes" 0..1), weighs KMass per unit of fill on a light body
// welded to the barge's main body, and is handed to the voyage as one number per tank. On a
// voyage the tank is closed and shows its fill on a bar; each knock swings the hatch open for
// 1.5 s and spills some fluid.
//
// TriggerTransmitter relays the trigger callbacks of its object as events. The tank listens to
// the one on its filling area (Init subscribes; scene calls cannot carry a collider).
#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

class HPBarRound;
class PlatformController;

class TriggerTransmitter : public engine::Component {
  public:
    engine::Event<engine::Collider2D*> onTriggerEnter;
    engine::Event<engine::Collider2D*> onTriggerExit;
    // Stays come every step for every collider inside: while nobody subscribes, the relay stops
    // hearing them, and hears them again from the step after a first subscriber.
    engine::WatchedEvent<engine::Collider2D*> onTriggerStay;

    TriggerTransmitter() {
        onTriggerStay.onFirstHandler = [this] { ResumeHearing(kHearsTriggerStay); };
    }

    void OnTriggerEnter2D(engine::Collider2D* other) override { onTriggerEnter.Invoke(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { onTriggerExit.Invoke(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override {
        if (onTriggerStay.empty()) {
            StopHearing(kHearsTriggerStay);
            return;
        }
        onTriggerStay.Invoke(other);
    }
};

class FluidContainer : public engine::Component {
  public:
    engine::Ref<engine::Transform> Hatch;     // model
    engine::Ref<engine::GameObject> Trigger;  // model: the filling area, active while open
    float KMass = 200;                        // tank mass per unit of fill
    float AnimTime = 1;                       // not read
    engine::Vector3 OpenAngle{};              // not read
    engine::Vector3 CloseAngle{};             // the hatch's rotation at Init
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::MaterialPtr FluidMaterial;
    const engine::Sprite* MaskSprite = nullptr;
    engine::Ref<HPBarRound> hpBar;
    engine::Ref<engine::HingeJoint2D> Hinge;
    engine::Ref<engine::ParticleSystem> FX;  // optional spill effect
    std::string Tag = "CargoItem";
    float DepthContainer = 1;  // the fill at which the tank is full
    PlatformController* platform = nullptr;
    float progress = 0;
    bool isOpen = false;
    bool _isShowHPbar = true;
    engine::Vector4 croppedTexture{};  // the mask's rectangle in its sheet, as a UV rectangle
    engine::Ref<engine::FixedJoint2D> Fixed;
    engine::Ref<engine::Rigidbody2D> Body;
    engine::JointMotor2D motor{};
    float HatchCloseDelay = 1.5f;  // seconds a knocked hatch swings before it closes

    void Init(PlatformController* p);
    // Sets the fill outright (not clamped: a stored fill above capacity shows full and weighs
    // its value).
    void setProgress(float V, bool isHatchOpen, bool isShowHPbar);
    // Adds fluid (negative removes it); the fill stays within 0..DepthContainer and an
    // overflowing tank closes.
    // Adds V (negative drains) within 0..DepthContainer; returns the change that took place.
    float AddProgress(float V);
    // A knock: spills f, lets the hatch swing open and closes it again after HatchCloseDelay.
    void knockHatch(float f);
    float getProgress() const { return progress; }
    // The fill fraction 0..1.
    float fraction() const;
    void TriggerEnter(engine::Collider2D* other);
    void TriggerExit(engine::Collider2D* other);
    void AvaiblePosition(bool isAvaible);
    void openHatch();
    void closeHatch();
    void setRB(engine::Rigidbody2D* _body);
    void delay(float t, std::function<void()> callback);

    void Reflect(engine::FieldVisitor& v) override;
    void OnDestroy() override;

  private:
    void showFill();
    void setMotor(bool on, float speed);
    engine::Routine delayRoutine(float t, std::function<void()> callback);
};

}  // namespace rivertow
