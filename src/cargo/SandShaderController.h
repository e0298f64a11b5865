#pragma once
// SandShaderController: a bulk load as a heightfield of 128 columns (0 empty, 1 the top of the
// sand image). In the yard it relaxes every physics step (sand flows downhill and spills over
// the edges above a border height) and its mean height sets the mass of a light body welded to
// the barge; on a voyage barge it is frozen and only knocks spill sand off every column.
#include <array>
#include <vector>

#include "core/HPBarRound.h"
#include "platform/Platform.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/tween/AnimationCurve.h"

namespace rivertow {

class SandShaderController : public engine::Component {
  public:
    static constexpr int kColumns = 128;

    engine::Ref<HPBarRound> hpBar;
    float KMass = 200;
    float kMove = 0.5f;
    float progress = 0;
    float BorderProgress = 1;
    engine::AnimationCurve CurveSpawn;
    engine::AnimationCurve Curve;
    engine::AnimationCurve CurveSmooth;
    engine::Ref<engine::PolygonCollider2D> Collider;
    engine::Ref<engine::PolygonShape> Surface;  // draws the outline filled; optional
    engine::Event<> onSandLost;
    engine::Event<float> onSandChange;
    float Depth = 1;
    float StartPercent = 0;
    bool isNoOptimize = false;
    bool isHelpLoad = false;
    float kAdsSand = 0.01f;
    engine::Ref<engine::FixedJoint2D> Fixed;
    engine::Ref<engine::Rigidbody2D> Body;
    float KprogressSmooth = 0;
    std::array<float, kColumns> CurveValues{};
    std::vector<float> part = std::vector<float>(kColumns, 0.0f);
    float WidthSandImage = 4;
    float middlePoint = 0;
    float maxSize = 0;
    float P = 0;
    float PL = 0, PR = 0;
    float LeftEmissionRate = 0, RightEmissionRate = 0;  // spill stream strengths of the last step
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector2> surfacePoints;  // points moved by the collider offset, reused

    void Init(bool isShowHPbar, bool isRunning);
    void setRB(engine::Rigidbody2D* body);
    void setParts(const std::vector<float>& p);
    const std::vector<float>& getParts() const { return part; }
    float AddSand(float count, bool isCurve);
    float AddSand(float position, float count, float Width);
    float AddProgress(float pos, float count, int width);
    void setProgress(float v);
    void OneIterationSand();
    void calcPoints();
    void ChangeCollider();
    bool isRunning() const { return running_; }
    // The bar's value for the current amount: the share of the starting amount that is left;
    // 0 while no starting amount was set (the yard).
    float BarValue() const;

    void Reflect(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

  private:
    void startRunning();
    bool running_ = false;
};

}  // namespace rivertow
