#pragma once
// FixedJoint2D: welds the two bodies in the pose they had when the joint was built. With a
// frequency above 0 the weld is springy (frequency in hertz, dampingRatio 0..1).
#include "platform/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
  public:
    void Reflect(FieldVisitor& v) override;

    float frequency() const { return frequency_; }
    void set_frequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void set_dampingRatio(float r);
    float referenceAngle() const { return referenceAngle_; }  // degrees, at the last build

  protected:
    b2Joint* createJoint(b2Body* connected, b2Body* own) override;

  private:
    void applySpring();
    float frequency_ = 0;
    float dampingRatio_ = 0;
    float referenceAngle_ = 0;
};

}  // namespace engine
