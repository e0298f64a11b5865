/*
 * Simulates particles on the CPU and draws each as a rotated, textured square. Tick and Simulate
 * cut time into small steps and pass them to Step, which ages and moves the living particles and
 * then emits new ones by rate and bursts. Play, Stop and Pause only change the flags, clock and
 * list that Step reads. Submit builds one item for all particles and, for an emitter in an
 * interface tree, maps it onto the screen. Random numbers come from the engine's global generator,
 * whose state is swapped for the duration of a call when a system has its own stream.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Step length of Simulate; Tick uses longer ones, up to 0.1.
constexpr float kMaxStep = 1.0f / 60.0f;
constexpr const char* kDiscTexture = "@disc";  // built-in soft round particle

// Rotates by the angle whose cosine is c and sine is s. Passing -s turns the other way, which Step
// uses to go from world to emitter directions.
Vector2 rotate(Vector2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

namespace {
// The systems that draw from a stream of their own (see ParticleRandom.h), by system.
struct OwnStream {
    // Where the stream stands between scopes; it goes stale while a scope is drawing from it.
    Random::State state{};
    // Set while a scope has this stream installed in the global generator.
    bool inUse = false;
};
// Keyed by address, so the destructor has to erase the entry: a later system at the same address
// would otherwise take over the stream.
std::unordered_map<const ParticleSystem*, OwnStream>& ownStreams() {
    static std::unordered_map<const ParticleSystem*, OwnStream> m;
    return m;
}

// While one stands, a system with its own stream draws from it (scopes do not nest).
class OwnRandomScope {
  public:
    // Saves the game's generator state and installs the system's own. Without a stream, or when an
    // outer scope already installed it, s_ stays null and the destructor does nothing, so the
    // outer scope alone restores the game's state.
    explicit OwnRandomScope(const ParticleSystem* p) {
        auto& m = ownStreams();
        if (m.empty()) return;
        auto it = m.find(p);
        if (it == m.end() || it->second.inUse) return;
        s_ = &it->second;
        game_ = Random::state();
        Random::set_state(s_->state);
        s_->inUse = true;
    }
    ~OwnRandomScope() {
        if (!s_) return;
        // The advanced state is stored before the game's is put back; in the other order the
        // system would lose its place in its stream.
        s_->state = Random::state();
        Random::set_state(game_);
        s_->inUse = false;
    }
    OwnRandomScope(const OwnRandomScope&) = delete;
    OwnRandomScope& operator=(const OwnRandomScope&) = delete;

  private:
    OwnStream* s_ = nullptr;
    Random::State game_{};
};
}  // namespace

namespace ParticleRandom {
// Seeding goes through the global generator, so the game's state is saved first and restored
// after. Calling it again for the same system restarts its stream from the new seed.
void Use(const ParticleSystem& p, std::uint64_t seed) {
    const Random::State game = Random::state();
    Random::InitState(seed);
    ownStreams()[&p].state = Random::state();
    Random::set_state(game);
}
bool Uses(const ParticleSystem& p) {
    return ownStreams().count(&p) != 0;
}
}  // namespace ParticleRandom

// ---------------- scene data of the value types ----------------

void FieldIO<MinMaxCurve>::read(const Json& j, MinMaxCurve& v, LoadContext&, const char*) {
    // A plain number gives a constant and a pair of numbers gives a range; every other form is
    // reported as a type error.
    if (j.is_number()) {
        v = MinMaxCurve(j.get<float>());
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
    } else {
        detail::ThrowType("a number or [min, max]", j);
    }
}
Json FieldIO<MinMaxCurve>::write(const MinMaxCurve& v, LoadContext&) {
    // A constant is written as the single number that read() takes back as a constant; a range
    // keeps its two-element form.
    if (v.mode == MinMaxCurve::Mode::Constant) return Json(v.constantMax);
    return Json::array({v.constantMin, v.constantMax});
}
void FieldIO<MinMaxGradient>::read(const Json& j, MinMaxGradient& v, LoadContext& c, const char* n) {
    // An object is taken as a range of colours, where a missing "min" or "max" stays white.
    // Everything else is read as one colour.
    if (j.is_object()) {
        Color a = Color::white(), b = Color::white();
        if (j.contains("min")) FieldIO<Color>::read(j["min"], a, c, n);
        if (j.contains("max")) FieldIO<Color>::read(j["max"], b, c, n);
        v = MinMaxGradient(a, b);
    } else {
        Color col;
        FieldIO<Color>::read(j, col, c, n);
        v = MinMaxGradient(col);
    }
}
Json FieldIO<MinMaxGradient>::write(const MinMaxGradient& v, LoadContext& c) {
    if (v.mode == MinMaxGradient::Mode::Color) return FieldIO<Color>::write(v.colorMax, c);
    return Json{{"min", FieldIO<Color>::write(v.colorMin, c)}, {"max", FieldIO<Color>::write(v.colorMax, c)}};
}

void ParticleSystem::MainModule::Reflect(FieldVisitor& v) {
    v.field("duration", duration).field("loop", loop).field("startDelay", startDelay);
    v.field("startLifetime", startLifetime).field("startSpeed", startSpeed).field("startSize", startSize);
    v.field("startRotation", startRotation)
        .field("startColor", startColor)
        .field("gravityModifier", gravityModifier);
    v.field("simulationSpace", simulationSpace).field("simulationSpeed", simulationSpeed);
    v.field("playOnAwake", playOnAwake)
        .field("maxParticles", maxParticles)
        .field("useUnscaledTime", useUnscaledTime);
}
void ParticleSystem::Burst::Reflect(FieldVisitor& v) {
    v.field("time", time).field("count", count).field("cycleCount", cycleCount);
    v.field("repeatInterval", repeatInterval).field("probability", probability);
}
void ParticleSystem::EmissionModule::Reflect(FieldVisitor& v) {
    v.field("enabled", enabled).field("rateOverTime", rateOverTime).field("bursts", bursts);
}
void ParticleSystem::ShapeModule::Reflect(FieldVisitor& v) {
    v.field("enabled", enabled).field("shapeType", shapeType).field("radius", radius).field("angle", angle);
    v.field("arc", arc).field("rotation", rotation).field("position", position);
}
void ParticleSystem::ColorOverLifetimeModule::Reflect(FieldVisitor& v) {
    v.field("enabled", enabled).field("color", color);
}
void ParticleSystem::SizeOverLifetimeModule::Reflect(FieldVisitor& v) {
    v.field("enabled", enabled).field("start", start).field("end", end);
}
void ParticleSystem::VelocityOverLifetimeModule::Reflect(FieldVisitor& v) {
    v.field("enabled", enabled).field("linear", linear).field("space", space);
}

// ---------------- the system ----------------

ParticleSystem::ParticleSystem() {
    // The renderer is remembered so that the destructor unregisters from the same one. A system
    // built while there is none is not registered here.
    if (Renderer* r = Renderer::Get()) {
        renderer_ = r;
        r->Register(this);
    }
}
ParticleSystem::~ParticleSystem() {
    if (renderer_) renderer_->Unregister(this);
    ownStreams().erase(this);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    BaseRenderer::Reflect(v);
    v.field("main", main).field("emission", emission).field("shape", shape);
    v.field("colorOverLifetime", colorOverLifetime).field("sizeOverLifetime", sizeOverLifetime);
    v.field("velocityOverLifetime", velocityOverLifetime).field("texture", texture);
}

template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    // Runs f on this system alone, or on each system the object's tree returns. A system without a
    // game object has no tree to search and is handled alone.
    if (!withChildren || !gameObject()) {
        f(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

// Lifting a pause keeps the clock, the emission remainder and the start delay already drawn, and a
// running system is left as it is. Otherwise the system starts again from time zero, without
// touching particles that are still alive.
void ParticleSystem::Play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem* p) {
        OwnRandomScope own(p);
        if (p->paused_) {
            p->paused_ = false;
            return;
        }
        if (p->playing_) return;
        p->playing_ = true;
        p->time_ = 0;
        p->emitAccum_ = 0;
        // A constant delay draws no random number, so it does not move the stream. A negative
        // delay counts as none.
        p->delay_ = std::max(
            0.0f, p->main.startDelay.Evaluate(
                      p->main.startDelay.mode == MinMaxCurve::Mode::Constant ? 1.0f : Random::value()));
    });
}

// Without the clearing behaviour the living particles stay, and Step goes on ageing them until the
// list is empty.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior b) {
    forTree(withChildren, [b](ParticleSystem* p) {
        p->playing_ = false;
        p->paused_ = false;
        if (b == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // A paused system keeps its particles, and Submit still draws them where they stand.
    forTree(withChildren, [](ParticleSystem* p) { p->paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

// Runs the system forward by t at once and leaves it paused at that point. A t of 0.04 takes two
// steps of 1/60 and one of about 0.0067.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    forTree(withChildren, [t, restart](ParticleSystem* p) {
        if (restart) {
            p->particles_.clear();
            // Both flags have to be cleared before Play, which returns early if either is set and
            // would then skip resetting the clock.
            p->playing_ = false;
            p->paused_ = false;
            // Without children, since forTree already visits each of them.
            p->Play(false);
        } else if (!p->playing_) {
            p->Play(false);
        }
        // Step does nothing while paused, so the pause is lifted for the loop and set after it.
        p->paused_ = false;
        float left = std::max(0.0f, t);
        int guard = 0;
        // The small threshold ends the loop on a rounding remainder, and the guard limits how many
        // steps a huge t can cost.
        while (left > 1e-7f && guard++ < 1000000) {
            const float dt = std::min(left, kMaxStep);
            p->Step(dt);
            left -= dt;
        }
        p->paused_ = true;
    });
}

bool ParticleSystem::isEmitting() const {
    if (!playing_ || paused_ || !emission.enabled) return false;
    // During the start delay the difference is negative, so a system still waiting counts as
    // emitting.
    return main.loop || time_ - delay_ < main.duration;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}
void ParticleSystem::OnDisable() {
    // Clearing here means that a system enabled again does not show particles from before.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// Works on a stopped system too: Step keeps running while particles are alive. A count of zero or
// less emits nothing.
void ParticleSystem::Emit(int count) {
    OwnRandomScope own(this);
    const Pose2D pose = Pose2D::Of(transform());
    for (int i = 0; i < count; ++i) emitOne(pose);
}

// Adds one particle, or none and without drawing random numbers once maxParticles is reached. The
// draws come in a fixed order: shape, lifetime, size, rotation, colour, speed. Reordering them
// changes what a given seed produces.
void ParticleSystem::emitOne(const Pose2D& pose) {
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    // Constants take no random number, so turning a constant into a range shifts the draws that
    // follow it.
    auto pick = [](const MinMaxCurve& c) {
        return c.mode == MinMaxCurve::Mode::Constant ? c.constantMax : c.Evaluate(Random::value());
    };
    Vector2 pos{0, 0}, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Circle: {
                const float a = Random::Range(0.0f, std::clamp(shape.arc, 0.0f, 360.0f)) * Mathf::Deg2Rad;
                // The square root spreads particles evenly over the area. A draw of 0.25 gives
                // half the radius, and the inner half of the disc holds a quarter of its area.
                const float r = shape.radius * std::sqrt(Random::value());
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                const float x = Random::Range(-shape.radius, shape.radius);
                // With no radius there is no position to take the spread from, so it is drawn by
                // itself; this also avoids dividing by zero.
                const float spread = shape.radius > 0 ? x / shape.radius : Random::Range(-1.0f, 1.0f);
                const float a = spread * std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
                pos = {x, 0};
                dir = {-std::sin(a), std::cos(a)};
                break;
            }
            case ParticleSystemShapeType::Edge:
                // The direction stays (0, 1), so particles leave at right angles to the edge.
                pos = {Random::Range(-shape.radius, shape.radius), 0};
                break;
            case ParticleSystemShapeType::Point:
                break;
        }
        const float r = shape.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        // The shape turns about its own origin and is then moved, so shape.position itself is not
        // rotated.
        pos = rotate(pos, c, s) + shape.position;
        dir = rotate(dir, c, s);
    }
    Particle p;
    // Submit divides by startLifetime, so it must stay above zero.
    p.startLifetime = std::max(1e-4f, pick(main.startLifetime));
    p.remainingLifetime = p.startLifetime;
    p.startSize = pick(main.startSize);
    p.rotation = pick(main.startRotation);
    p.startColor = main.startColor.mode == MinMaxGradient::Mode::Color
                       ? main.startColor.colorMax
                       : main.startColor.Evaluate(Random::value());
    const float speed = pick(main.startSpeed);
    // World particles take the emitter's pose once, at birth, and then no longer follow it. Local
    // ones stay in the emitter's frame and get the pose in Submit. The velocity is rotated but not
    // scaled.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = pose.Apply(pos);
        p.velocity = rotate(dir, pose.cos, pose.sin) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

// Scales the chosen clock by simulationSpeed, where zero or less freezes the system. A step of
// 0.25 runs as 0.1, 0.1 and 0.05. After 64 steps, about 6.4 seconds, the rest of the frame's time
// is dropped.
void ParticleSystem::Tick(float dt, float unscaledDt) {
    float step = main.useUnscaledTime ? unscaledDt : dt;
    step *= std::max(0.0f, main.simulationSpeed);
    if (step <= 0) return;
    // Long frames run in several steps so bursts and lifetimes stay in order.
    int guard = 0;
    while (step > 1e-7f && guard++ < 64) {
        const float s = std::min(step, 0.1f);
        Step(s);
        step -= s;
    }
}

// Living particles move before new ones are emitted, so a particle is not aged in the step that
// creates it. A stopped system still gets here while it has particles.
void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0) return;
    if (!playing_ && particles_.empty()) return;
    OwnRandomScope own(this);
    const Pose2D pose = Pose2D::Of(transform());

    // Move and age the living particles.
    Vector2 gravity{0, -kGravity * main.gravityModifier};
    // Added to the position and not to the stored velocity, so it acts as a steady drift and does
    // not build up from step to step.
    Vector2 extra = velocityOverLifetime.enabled ? velocityOverLifetime.linear : Vector2{0, 0};
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        // Submit rotates local particles by the pose, so gravity is turned back first to point
        // down in the world. With the emitter turned 90 degrees, (0, -g) becomes (-g, 0), which
        // the pose turns into (0, -g) again.
        gravity = rotate(gravity, pose.cos, -pose.sin);  // into the emitter's frame
        if (velocityOverLifetime.space == ParticleSystemSimulationSpace::World)
            extra = rotate(extra, pose.cos, -pose.sin);
    } else if (velocityOverLifetime.space == ParticleSystemSimulationSpace::Local) {
        extra = rotate(extra, pose.cos, pose.sin);
    }
    // Survivors are moved to the front in place. w never passes i, so no unread particle is
    // overwritten, and the order in which they are drawn is kept.
    std::size_t w = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        // The velocity is updated first and the new value moves the particle; swapping the two
        // lines changes the paths.
        p.velocity += gravity * dt;
        p.position += (p.velocity + extra) * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    // The clock stands still once the system is stopped; the particles above have still moved and
    // aged.
    if (!playing_) return;
    const double prev = time_;
    time_ += dt;
    const float duration = std::max(0.05f, main.duration);
    // The window [a, b) is the part of this step that can emit, in seconds since the start delay
    // ended. With a delay of 1 and the clock going from 0.95 to 1.05, it is 0 to 0.05. Without
    // looping it ends at the duration.
    double a = std::max(0.0, prev - delay_), b = time_ - delay_;
    if (!main.loop) b = std::min(b, static_cast<double>(duration));
    if (emission.enabled) {
        int guard = 0;
        while (a < b && guard++ < 10000) {
            // The window is cut at cycle borders so that burst times start over in each cycle.
            // With a duration of 2, a window from 1.95 to 2.05 runs as 1.95 to 2 in cycle 0 and 0
            // to 0.05 in cycle 1. The small addition puts a value a hair below a border into the
            // next cycle.
            const double cycle = std::floor(a / duration + 1e-9);
            const double start = cycle * duration;
            const double end = std::min(b, start + duration);
            const double la = a - start, lb = end - start;
            // Rate
            const float rate = emission.rateOverTime.mode == MinMaxCurve::Mode::Constant
                                   ? emission.rateOverTime.constantMax
                                   : emission.rateOverTime.Evaluate(Random::value());
            // The fraction is carried over to later steps. A rate of 10 with steps of 0.05 adds
            // 0.5 each time, so one particle appears every second step instead of none at all.
            emitAccum_ += std::max(0.0f, rate) * (lb - la);
            const int n = static_cast<int>(std::floor(emitAccum_ + 1e-9));
            emitAccum_ -= n;
            for (int i = 0; i < n; ++i) emitOne(pose);
            // Bursts whose fire times fall in [la, lb)
            for (const Burst& burst : emission.bursts) {
                const float interval = std::max(1e-3f, burst.repeatInterval);
                // A cycleCount of zero or less repeats the burst until the cycle ends.
                for (int c = 0; burst.cycleCount <= 0 || c < burst.cycleCount; ++c) {
                    const double ft = burst.time + c * static_cast<double>(interval);
                    // Fire times grow with c, so the first one past the window ends the search. As
                    // lb is excluded here and la included below, a burst exactly on the edge
                    // between two steps fires once, in the later one.
                    if (ft >= lb || ft >= duration || c > 100000) break;
                    if (ft < la) continue;
                    // A burst with probability 1 is certain and draws no random number for the
                    // test.
                    if (burst.probability < 1 && Random::value() > burst.probability) continue;
                    const MinMaxCurve& cnt = burst.count;
                    const int k = static_cast<int>(std::lround(cnt.mode == MinMaxCurve::Mode::Constant
                                                                   ? cnt.constantMax
                                                                   : cnt.Evaluate(Random::value())));
                    for (int i = 0; i < k; ++i) emitOne(pose);
                }
            }
            a = end;
        }
    }
    // A finished one-shot system stops once its last particle is gone.
    if (!main.loop && time_ - delay_ >= duration && particles_.empty()) playing_ = false;
}

namespace {
// An emitter inside an interface tree draws with the interface: its item is mapped onto the
// screen through its rectangle (false: not drawn this frame).
bool ToInterface(const ParticleSystem& ps, DrawItem& item) {
    // Returns true with the item untouched for a world emitter: one without a rectangle, without a
    // running engine, or whose rectangle has no pass state for the current frame.
    const RectTransform* rt = RectTransform::Find(ps.gameObject());
    const Engine* e = Engine::TryGet();
    if (!rt || !e || rt->pass.frame != e->frameCount()) return true;  // a world emitter
    const RectTransform::PassState& s = rt->pass;
    if (s.alpha <= 0) return false;
    Affine2 toLocal;
    // The vertices are already in world coordinates, so the emitter's own world transform has to
    // be undone first. If it has no inverse, as with a scale of zero, the item is not drawn.
    if (!LocalToWorld(ps.transform()).Inverse(toLocal)) return false;
    const Affine2 toScreen = s.toScreen * toLocal;
    for (DrawVertex& v : item.vertices) {
        v.pos = toScreen.Apply(v.pos);
        v.color.a *= s.alpha;
    }
    item.screenSpace = true;
    // Submit calls this after Finish, so the sorting values set here are the ones that stand.
    item.sortingLayer = 0;
    item.depth = 0;
    item.order = 0;
    // The search starts at the emitter's own object and goes up, taking the rank of the first
    // active graphic laid out in the same pass. If none is found the order stays 0.
    for (const Transform* t = ps.transform(); t; t = t->parent()) {
        const RectTransform* r = RectTransform::Find(t->gameObject());
        const Graphic* g = r ? r->links().graphic : nullptr;
        if (g && g->isActiveAndEnabled() && r->pass.frame == s.frame) {
            item.order = r->pass.rank;
            break;
        }
    }
    // A clip without area is replaced by a tiny rectangle, so the item still carries a clip of
    // non-zero size.
    if (s.clipped) item.clip = s.clip.width > 0 && s.clip.height > 0 ? s.clip : Rect{0, 0, 0.0001f, 0.0001f};
    return true;
}
}  // namespace

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty()) return;
    const Pose2D pose = Pose2D::Of(transform());
    const MaterialPtr& m = sharedMaterial();
    const std::string& tex = !texture.empty() ? texture : (m ? m->mainTexture : texture);
    TextureRef ref = ResolveTexture(tex);
    DrawItem item;
    // With no texture named by the system or its material, the built-in disc replaces whatever the
    // empty name resolved to.
    if (tex.empty()) ref.texture = kDiscTexture;
    item.texture = ref.texture;
    item.placeholder = ref.placeholder;
    item.vertices.reserve(particles_.size() * 4);
    item.indices.reserve(particles_.size() * 6);
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Only the x scale sizes particles, so they stay square under an uneven scale. World particles
    // ignore the emitter's scale.
    const float scale = local ? std::fabs(pose.scale.x) : 1.0f;
    for (const Particle& p : particles_) {
        // Runs from 0 at birth towards 1 at death: a lifetime of 2 with 0.5 left gives 0.75.
        const float age = 1.0f - p.remainingLifetime / p.startLifetime;
        Color c = p.startColor;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(age);
        if (ref.placeholder) c = c * ref.placeholderColor;
        float size = p.startSize * scale;
        if (sizeOverLifetime.enabled)
            size *= Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, age);
        const Vector2 center = local ? pose.Apply(p.position) : p.position;
        const float r =
            (p.rotation + (local ? std::atan2(pose.sin, pose.cos) * Mathf::Rad2Deg : 0.0f)) * Mathf::Deg2Rad;
        // Half the side length along the particle's turned axes. With size 2 and no rotation, cs
        // is 1 and sn is 0, which puts the corners at -1 and +1 around the centre. The lower
        // corners take uvMax.y, as v grows downwards.
        const float cs = std::cos(r) * size * 0.5f, sn = std::sin(r) * size * 0.5f;
        const auto base = static_cast<std::uint32_t>(item.vertices.size());
        item.vertices.push_back({{center.x - cs + sn, center.y - sn - cs}, {ref.uvMin.x, ref.uvMax.y}, c});
        item.vertices.push_back({{center.x + cs + sn, center.y + sn - cs}, {ref.uvMax.x, ref.uvMax.y}, c});
        item.vertices.push_back({{center.x + cs - sn, center.y + sn + cs}, {ref.uvMax.x, ref.uvMin.y}, c});
        item.vertices.push_back({{center.x - cs - sn, center.y - sn + cs}, {ref.uvMin.x, ref.uvMin.y}, c});
        item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Finish(item, pose.z);
    if (!ToInterface(*this, item)) return;
    list.Add(std::move(item));
}

// Makes four controls callable by name. The invoker returns false when the object is not a
// particle system, and nothing is called then.
REGISTER_COMPONENT(ParticleSystem) {
    auto call = [](void (*fn)(ParticleSystem*)) {
        return MethodInvoker([fn](Object* o, const CallArg&) {
            auto* p = dynamic_cast<ParticleSystem*>(o);
            if (p) fn(p);
            return p != nullptr;
        });
    };
    t.method("Play", call([](ParticleSystem* p) { p->Play(); }));
    t.method("Stop", call([](ParticleSystem* p) { p->Stop(); }));
    t.method("Pause", call([](ParticleSystem* p) { p->Pause(); }));
    t.method("Clear", call([](ParticleSystem* p) { p->Clear(); }));
}

}  // namespace engine
