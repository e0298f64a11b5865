#pragma once
// DistanceJoint2D: keeps the anchors `distance` apart, or, with maxDistanceOnly, at most that far
// apart (a rope: the bodies may come closer but not go farther). With autoConfigureDistance the
// distance is measured between the anchors whenever the joint is built. The distance may change
// every step.
#include "platform/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
  public:
    void Reflect(FieldVisitor& v) override;

    float distance() const { return distance_; }
    void set_distance(float d);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void set_maxDistanceOnly(bool on);
    bool autoConfigureDistance() const { return autoDistance_; }
    void set_autoConfigureDistance(bool on) { autoDistance_ = on; }

  protected:
    b2Joint* createJoint(b2Body* connected, b2Body* own) override;

  private:
    void applyLimits();
    float distance_ = 1;
    bool maxDistanceOnly_ = false;
    bool autoDistance_ = true;
};

}  // namespace engine
