#pragma once
// CargoItem: one solid piece of the mission's load (crate, pipe, block). Loose in the yard it
// floats on its own buoyancy point; on the barge it comes to rest and is listed by the barge;
// for the voyage it is tethered to the barge's main body with a short distance joint, carries
// a health bar and is lost when that reaches 0.
#include <vector>

#include "core/HPBarRound.h"
#include "platform/Platform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "simulation/PhysicsPoint.h"

namespace rivertow {

class PlatformController;

class CargoItem : public engine::Component {
  public:
    int id_data = 0;
    int variant_prefab = 0;
    engine::Ref<HPBarRound> hpBar;
    engine::Ref<engine::DistanceJoint2D> joint;
    engine::Ref<engine::Rigidbody2D> rb;
    float Strength = 1;
    engine::Ref<PlatformController> platformController;
    engine::Ref<engine::SpriteRenderer> image;
    PhysicsPointPtr physicsPoint;
    bool isChangeLayer = true;
    engine::Ref<engine::Collider2D> GenCollider;
    bool isListenerPlatformExist = false;
    bool broken = false;
    engine::Color AlphaColor = engine::Color::clear();
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    bool _isShowHPbar = true;
    bool isDelayDown = false;
    bool isOnPlatform = false;
    bool isBodySleep = false;
    bool isVibraHit = false;
    bool isImmortal = false;
    engine::Event<CargoItem*> onBodySleep;
    float kDamage = 1;
    float drag = 0, angularDrag = 0, GravityScale = 1;
    float mass = 1;
    float OriginMass = 1;
    int SpawnLayer = 0;
    bool isManualMassControl = false;
    bool isAllBrake = true;
    float speedDown = 0.8f;
    float timer = 0;
    bool isBodySleepOnce = true;
    // A lost piece that has no buoyancy point of its own (the voyage) is destroyed once it
    // has fallen this far below the height where it was lost.
    float LostFallLimit = 50;

    void Init(bool isShowHPbar, float kD);
    void StartDowner();
    void StopDowner() { downerActive_ = false; }
    void AutoJoint(bool now);
    void jointNow();
    void OnJointBreak2DSave();
    void broke();
    bool isFly() const;
    void resetRidgid();
    void setColliders(bool enable);
    void setManualMass(bool a);
    void setMass(float k);
    void addMass(float m);

    bool isDowner() const { return downerActive_; }
    bool isJointRetry() const { return retryActive_; }

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnJointBreak2D(engine::Joint2D* j) override;

  private:
    void downerTick();
    void retryTick();
    void jointBroken();
    float relativeSpeedToBarge() const;

    bool downerActive_ = false;
    float downerClock_ = 0;
    float downerMass_ = 0;
    bool retryActive_ = false;
    float retryClock_ = 0;
    bool lostFalling_ = false;
    float lostAtY_ = 0;
};

}  // namespace rivertow
