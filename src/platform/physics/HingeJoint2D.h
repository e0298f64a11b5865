#pragma once
// HingeJoint2D: lets this body turn about the anchor relative to the connected body. The joint
// angle is this body's angle minus the connected body's, relative to their angle when the joint
// was built (degrees, counter-clockwise positive). The motor drives the joint speed towards
// motor.motorSpeed (degrees per second) with at most motor.maxMotorTorque; the limits keep the
// joint angle within limits.min..limits.max (degrees).
#include "platform/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
  public:
    void Reflect(FieldVisitor& v) override;

    bool useMotor() const { return useMotor_; }
    void set_useMotor(bool on);
    const JointMotor2D& motor() const { return motor_; }
    void set_motor(const JointMotor2D& m);
    bool useLimits() const { return useLimits_; }
    void set_useLimits(bool on);
    const JointAngleLimits2D& limits() const { return limits_; }
    void set_limits(const JointAngleLimits2D& l);  // min above max is refused

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    float referenceAngle() const { return referenceAngle_; }
    float GetMotorTorque(float timeStep) const;

  protected:
    b2Joint* createJoint(b2Body* connected, b2Body* own) override;

  private:
    void applyMotor();
    void applyLimits();
    bool useMotor_ = false;
    JointMotor2D motor_{};
    bool useLimits_ = false;
    JointAngleLimits2D limits_{};
    float referenceAngle_ = 0;
};

}  // namespace engine
