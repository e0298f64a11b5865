// Small behaviours that animate the demo scene's drawing: a bobbing boat, a wave-shaped
// water polygon, drifting clouds, a boat that sails back and forth and a towing rope.
#include <cmath>

#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace rivertow {

// Bobs up and down and rocks about its start pose.
class DemoBob : public Component {
  public:
    float height = 0.15f;
    float period = 2.5f;
    float rockDegrees = 3;
    void Reflect(FieldVisitor& v) override {
        v.field("height", height).field("period", period).field("rockDegrees", rockDegrees);
    }
    void Start() override { base_ = transform()->localPosition(); }
    void Update() override {
        const float t = static_cast<float>(Time::time()) * 2 * Mathf::PI / std::max(0.1f, period);
        Vector3 p = transform()->localPosition();
        transform()->set_localPosition({p.x, base_.y + std::sin(t) * height, p.z});
        transform()->set_localAngle(std::sin(t * 0.7f) * rockDegrees);
    }

  private:
    Vector3 base_;
};
REGISTER_COMPONENT(DemoBob) {}

// Shapes the top edge of a polygon shape into travelling waves every frame.
class DemoWater : public Component {
  public:
    float left = -40, right = 40, bottom = -12, level = 0;
    int columns = 80;
    float amplitude = 0.25f, wavelength = 6, speed = 2;
    void Reflect(FieldVisitor& v) override {
        v.field("left", left)
            .field("right", right)
            .field("bottom", bottom)
            .field("level", level)
            .field("columns", columns);
        v.field("amplitude", amplitude).field("wavelength", wavelength).field("speed", speed);
    }
    void Update() override {
        auto* shape = GetComponent<PolygonShape>();
        if (!shape || columns < 2) return;
        const float t = static_cast<float>(Time::time());
        std::vector<Vector2> pts;
        pts.reserve(static_cast<std::size_t>(columns) + 3);
        pts.push_back({left, bottom});
        pts.push_back({right, bottom});
        for (int i = columns; i >= 0; --i) {
            const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(columns);
            const float k = 2 * Mathf::PI / std::max(0.1f, wavelength);
            pts.push_back({x, level + amplitude * std::sin(k * (x - speed * t)) +
                                  0.4f * amplitude * std::sin(k * 2.3f * x + t)});
        }
        shape->SetPoints(pts);
    }
};
REGISTER_COMPONENT(DemoWater) {}

// Moves along x at a steady speed and starts over at the other end.
class DemoDrift : public Component {
  public:
    float speed = 0.5f, minX = -25, maxX = 25;
    void Reflect(FieldVisitor& v) override {
        v.field("speed", speed).field("minX", minX).field("maxX", maxX);
    }
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.x += speed * Time::deltaTime();
        if (p.x > maxX) p.x = minX;
        if (p.x < minX) p.x = maxX;
        transform()->set_localPosition(p);
    }
};
REGISTER_COMPONENT(DemoDrift) {}

// Sails between two x positions, turning round at each end.
class DemoSail : public Component {
  public:
    float speed = 1.5f, minX = -12, maxX = 12;
    void Reflect(FieldVisitor& v) override {
        v.field("speed", speed).field("minX", minX).field("maxX", maxX);
    }
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.x += dir_ * speed * Time::deltaTime();
        if (p.x > maxX) p.x = maxX, dir_ = -1;
        if (p.x < minX) p.x = minX, dir_ = 1;
        transform()->set_localPosition(p);
        Vector3 s = transform()->localScale();
        s.x = std::fabs(s.x) * static_cast<float>(dir_);
        transform()->set_localScale(s);
    }

  private:
    int dir_ = 1;
};
REGISTER_COMPONENT(DemoSail) {}

// Keeps a line renderer strung between two objects with a little sag.
class DemoRope : public Component {
  public:
    Ref<Transform> from, to;
    float sag = 0.6f;
    int segments = 12;
    void Reflect(FieldVisitor& v) override {
        v.field("from", from).field("to", to).field("sag", sag).field("segments", segments);
    }
    void LateUpdate() override {
        auto* line = GetComponent<LineRenderer>();
        if (!line || !from || !to || segments < 1) return;
        const Vector3 a = from->position(), b = to->position();
        std::vector<Vector3> pts;
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            Vector3 p = Vector3::LerpUnclamped(a, b, t);
            p.y -= sag * 4 * t * (1 - t);
            pts.push_back(p);
        }
        line->SetPositions(pts);
    }
};
REGISTER_COMPONENT(DemoRope) {}

// The demo's button: sounds the horn (a one-shot), puffs smoke and counts the toots.
class DemoHorn : public Component {
  public:
    Ref<AudioSource> source;
    Ref<ParticleSystem> smoke;
    Ref<Text> label;
    int toots = 0;
    void Reflect(FieldVisitor& v) override {
        v.field("source", source).field("smoke", smoke).field("label", label);
    }
    void Toot() {
        ++toots;
        if (source) source->PlayOneShot(source->clip());
        if (smoke) smoke->Emit(25);
        if (label) label->set_text(fmt::format("Toot! × {}", toots));
        Log::Infof("DemoHorn: toot {}", toots);
    }
};
REGISTER_COMPONENT(DemoHorn) {
    t.method("Toot", &DemoHorn::Toot);
}

}  // namespace rivertow
