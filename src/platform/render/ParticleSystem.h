#pragma once
// Particle systems: emit particles over time and in bursts from a shape, move them with their
// start speed, gravity and an optional velocity, colour and size them over their lifetime and
// draw them as one batch of quads. Random choices come from engine::Random, so a run with the
// same seed emits the same particles. Simulation runs in the late-frame phase on game time
// (or real time with main.useUnscaledTime).
#include <vector>

#include "platform/Fields.h"
#include "platform/render/BaseRenderer.h"

namespace engine {

class Renderer;

// A value that is a constant or a random pick between two constants.
struct MinMaxCurve {
    enum class Mode { Constant = 0, TwoConstants = 1 };
    Mode mode = Mode::Constant;
    float constantMin = 0, constantMax = 0;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constantMin(c), constantMax(c) {}  // NOLINT: implicit like a float
    MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}
    float constant() const { return constantMax; }
    void set_constant(float c) { mode = Mode::Constant, constantMin = constantMax = c; }
    // The value at a random fraction t (0..1) between the two constants.
    float Evaluate(float t) const {
        return mode == Mode::Constant ? constantMax : Mathf::LerpUnclamped(constantMin, constantMax, t);
    }
    bool operator==(const MinMaxCurve&) const = default;
};

// A colour, or a random pick (start colour) / a blend over lifetime between two colours.
struct MinMaxGradient {
    enum class Mode { Color = 0, TwoColors = 1 };
    Mode mode = Mode::Color;
    Color colorMin = Color::white(), colorMax = Color::white();

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT: implicit like a colour
    MinMaxGradient(Color a, Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    Color color() const { return colorMax; }
    void set_color(Color c) { mode = Mode::Color, colorMin = colorMax = c; }
    Color Evaluate(float t) const {
        return mode == Mode::Color ? colorMax : Color::Lerp(colorMin, colorMax, t);
    }
    bool operator==(const MinMaxGradient&) const = default;
};

// Scene data: a number, or [min, max].
template <>
struct FieldIO<MinMaxCurve> {
    static void read(const Json& j, MinMaxCurve& v, LoadContext& c, const char* n);
    static Json write(const MinMaxCurve& v, LoadContext&);
};
// Scene data: a colour, or {"min": colour, "max": colour}.
template <>
struct FieldIO<MinMaxGradient> {
    static void read(const Json& j, MinMaxGradient& v, LoadContext& c, const char* n);
    static Json write(const MinMaxGradient& v, LoadContext& c);
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Circle = 0, Cone = 1, Edge = 2, Point = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public BaseRenderer {
  public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay = 0;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0;  // degrees
        MinMaxGradient startColor = Color::white();
        float gravityModifier = 0;  // times 9.81 world units/s^2 downwards
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool playOnAwake = true;
        int maxParticles = 1000;
        bool useUnscaledTime = false;
        void Reflect(FieldVisitor& v);
    };
    struct Burst {
        float time = 0;
        MinMaxCurve count = 30;
        int cycleCount = 1;  // 0: every interval forever
        float repeatInterval = 0.01f;
        float probability = 1;
        void Reflect(FieldVisitor& v);
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        void SetBursts(const std::vector<Burst>& b) { bursts = b; }
        void Reflect(FieldVisitor& v);
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25;    // cone: spread from the emitter's up axis, degrees
        float arc = 360;     // circle: degrees of the arc used
        float rotation = 0;  // degrees about z, relative to the emitter
        Vector2 position{0, 0};
        void Reflect(FieldVisitor& v);
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color{Color::white(), Color(1, 1, 1, 0)};  // blended start -> end of life
        void Reflect(FieldVisitor& v);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1, end = 1;  // multipliers of the start size
        void Reflect(FieldVisitor& v);
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        Vector2 linear{0, 0};
        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
        void Reflect(FieldVisitor& v);
    };
    struct Particle {
        Vector2 position;  // world or emitter-local, per main.simulationSpace
        Vector2 velocity;
        float startLifetime = 1, remainingLifetime = 1;
        float startSize = 1;
        float rotation = 0;
        Color startColor = Color::white();
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    VelocityOverLifetimeModule velocityOverLifetime;
    std::string texture;  // sprite id of one particle ("" = the material's, else a soft disc)

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior b = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs the system for t seconds now (in steps of at most 1/60 s) and leaves it paused;
    // with restart, from an empty system at time 0 (t = 0 rewinds).
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const;
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list) override;
    // One simulation step (the renderer calls it in the late frame).
    void Step(float dt);
    // The renderer's late-frame call with the frame's times.
    void Tick(float dt, float unscaledDt);

  private:
    template <class F>
    void forTree(bool withChildren, F&& f);
    void emitOne(const Pose2D& pose);
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;              // since Play, including the start delay
    double emitAccum_ = 0;         // fractional particles owed by the rate
    float delay_ = 0;              // start delay picked at Play
    std::vector<int> burstFired_;  // cycles fired per burst in the current loop
    int loopIndex_ = 0;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
