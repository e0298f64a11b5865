#pragma once
// SliderJoint2D: lets this body slide along an axis relative to the connected body, without
// turning relative to it. `angle` is the axis direction in world degrees at the time the joint is
// built (changing it rebuilds the joint); with autoConfigureAngle it is the direction from the
// connected anchor to the anchor. The joint translation is this body's travel along the axis;
// the motor drives the joint speed towards motor.motorSpeed (units per second) with at most
// motor.maxMotorTorque (a force); the limits keep the translation within limits.min..max.
#include "platform/physics/Joint2D.h"

namespace engine {

class SliderJoint2D : public Joint2D {
  public:
    void Reflect(FieldVisitor& v) override;

    float angle() const { return angle_; }
    void set_angle(float deg);
    bool autoConfigureAngle() const { return autoAngle_; }
    void set_autoConfigureAngle(bool on) { autoAngle_ = on; }
    bool useMotor() const { return useMotor_; }
    void set_useMotor(bool on);
    const JointMotor2D& motor() const { return motor_; }
    void set_motor(const JointMotor2D& m);
    bool useLimits() const { return useLimits_; }
    void set_useLimits(bool on);
    const JointTranslationLimits2D& limits() const { return limits_; }
    void set_limits(const JointTranslationLimits2D& l);  // min above max is refused

    float jointTranslation() const;
    float jointSpeed() const;
    float GetMotorForce(float timeStep) const;

  protected:
    b2Joint* createJoint(b2Body* connected, b2Body* own) override;

  private:
    void applyMotor();
    void applyLimits();
    float angle_ = 0;
    bool autoAngle_ = false;
    bool useMotor_ = false;
    JointMotor2D motor_{};
    bool useLimits_ = false;
    JointTranslationLimits2D limits_{};
};

}  // namespace engine
