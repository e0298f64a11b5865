#pragma once
// PhysicsPoint: one buoyancy point of a 2D rigid body. Each physics step the water measures
// the point's height above the surface (`Depth`, negative when submerged) and the point's PID
// controller turns it into an upward force at the point, so the point settles at the depth
// `offsetPoint` - 1.5 and follows the waves. The point also bounds the body's managed mass.
//
// Points are shared records: their owner (tug, barge, cargo piece) keeps them, the water's
// `ObjectsInWater` lists the same objects, so they are held by shared_ptr.
#include <memory>

#include "platform/Platform.h"
#include "platform/physics/Rigidbody2D.h"

namespace rivertow {

class PhysicsPoint {
  public:
    // The upward-speed cap a point of this base mass takes when its ForceY asks for one (-1).
    static float MassBasedForceY(float standartMass);

    engine::Ref<engine::Rigidbody2D> body;  // receives the lift; its mass is managed
    engine::Ref<engine::Transform> point;   // measuring and force point
    float offsetPoint = 0;                  // target depth is offsetPoint - 1.5
    float offsetPointStart = 0;             // the configured offset
    float Depth = 5;                        // height above the surface at the last step
    float StandartMass = 0;                 // base mass: lower bound of the managed mass
    float MaxMass = 0;                      // upper bound of the managed mass
    engine::Event<float> onMassChange;      // fill fraction 0..1 after each mass change
    engine::Event<> onMassMaximum;          // not raised by any step
    bool isMassMaximum = false;
    bool isSplashPoint = false;
    float ForceK = 1;  // lift factor; 0 switches the lift off
    float ForceY = 1;  // upward-speed cap; -1 asks for a mass-based cap (see Init)
    bool isManualMassControl = false;
    float Kp = 250, Ki = 0.15f, Kd = 7.5f;
    float P = 0;
    float I = 10;
    float D = 0;
    float Er = 0;
    float force = 0;  // lift of the last step

    PhysicsPoint() = default;
    // A point on the body's own transform. maxMass is not used: the bound is the body's
    // mass x 10000.
    PhysicsPoint(engine::Rigidbody2D* rb, float maxMass, float OffsetPoint);

    // Stores the gains; a cap of exactly -1 becomes (35 - StandartMass) x 0.25 in 1..100.
    void Init(float Kp_, float Ki_, float Kd_);
    // One controller evaluation over the fixed step.
    float PID(float SetValue, float ActualValue);
    // Applies this step's lift (nothing while the point is above the surface).
    void ExecuteBody();
    // The same, given where the point stands now (its transform's world position).
    void ExecuteBody(engine::Vector2 at);
    void SetDepth(float D_) { Depth = D_; }
    void addMass(float aMass);
    void subMass(float sMass);
    void setManualMass(bool a) { isManualMassControl = a; }

    // The scene-data fields (body .. ForceY).
    void Reflect(engine::FieldVisitor& v);

  private:
    void changeMass(float delta);
    void execute(const engine::Transform* tr, engine::Vector2 at);
};

using PhysicsPointPtr = std::shared_ptr<PhysicsPoint>;

}  // namespace rivertow

namespace engine {
// Scene data writes a point as an object; the live record is shared.
template <>
struct FieldIO<std::shared_ptr<rivertow::PhysicsPoint>> {
    static void read(const Json& j, std::shared_ptr<rivertow::PhysicsPoint>& v, LoadContext& c,
                     const char* n) {
        if (!v) v = std::make_shared<rivertow::PhysicsPoint>();
        FieldIO<rivertow::PhysicsPoint>::read(j, *v, c, n);
    }
    static Json write(const std::shared_ptr<rivertow::PhysicsPoint>& v, LoadContext& c) {
        if (!v) return Json::object();
        return FieldIO<rivertow::PhysicsPoint>::write(*v, c);
    }
};
}  // namespace engine
