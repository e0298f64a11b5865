/*
 * Keeps a bulk load as a row of column heights and lets it settle. OneIterationSand is the hub: it
 * moves sand between neighbours, spills at both ends, then passes the new mean to the body mass,
 * the bar, the outline and the listeners. The positional AddSand, setParts and setProgress change
 * heights only, so their effect shows after the next pass. Init must precede positional loading,
 * because it fills Depth and CurveValues.
 */
#include "cargo/SandShaderController.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"

namespace rivertow {

namespace {
constexpr int n = SandShaderController::kColumns;
constexpr float kHalf = 2.048f;  // half extent of the sand outline in local units
}  // namespace

void SandShaderController::Reflect(engine::FieldVisitor& v) {
    v.field("hpBar", hpBar);
    v.field("Surface", Surface);
    v.field("KMass", KMass);
    v.field("kMove", kMove);
    v.field("BorderProgress", BorderProgress);
    v.field("CurveSpawn", CurveSpawn);
    v.field("Curve", Curve);
    v.field("CurveSmooth", CurveSmooth);
    v.field("Collider", Collider);
    v.field("kAdsSand", kAdsSand);
    v.field("WidthSandImage", WidthSandImage);
}

void SandShaderController::Init(bool isShowHPbar, bool isRunning) {
    if (isRunning) {
        if (!running_) startRunning();
    } else {
        if (Collider) Collider->set_enabled(false);
        calcPoints();
    }
    const engine::Vector3 s = transform()->localScale();
    Depth = s.x * s.y;
    KprogressSmooth = 0;
    // CurveValues is Curve scaled so its samples add up to 1, which lets AddProgress spread a
    // count without changing its total. A sum of 0 gives zeros instead of a division by zero.
    for (int i = 0; i < n; ++i) KprogressSmooth += Curve.Evaluate(static_cast<float>(i) / n);
    for (int i = 0; i < n; ++i)
        CurveValues[static_cast<std::size_t>(i)] =
            KprogressSmooth != 0 ? Curve.Evaluate(static_cast<float>(i) / n) / KprogressSmooth : 0.0f;
    Utils::DebugLog(fmt::format("paint k {}", KprogressSmooth));
    OneIterationSand();
    if (hpBar) {
        hpBar->Init(100, isShowHPbar);
        engine::Vector3 lp = hpBar->transform()->localPosition();
        // Maps the tallest column to the bar's x: column 64 gives 0, column 96 gives 1. The pass
        // above must run first to find middlePoint.
        hpBar->transform()->set_localPosition({middlePoint / n * 4 - 2, lp.y, 0});
        if (!(hpBar->Heals() > 0)) hpBar->gameObject()->SetActive(false);
    }
}

void SandShaderController::startRunning() {
    running_ = true;
    maxSize = P = PL = PR = 0;
    OneIterationSand();
}

void SandShaderController::FixedUpdate() {
    if (running_) OneIterationSand();
}

void SandShaderController::setRB(engine::Rigidbody2D* body) {
    auto* rb = gameObject()->AddComponent<engine::Rigidbody2D>();
    rb->set_mass(0.001f);
    Body = rb;
    auto* j = gameObject()->AddComponent<engine::FixedJoint2D>();
    j->set_connectedBody(body);
    Fixed = j;
}

void SandShaderController::setParts(const std::vector<float>& p) {
    if (p.empty()) return;
    const std::size_t m = std::min(p.size(), part.size());
    if (p.size() > part.size())
        engine::Log::Errorf("SandShaderController: {} heights given for {} columns; the rest are ignored",
                            p.size(), part.size());
    std::copy(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(m), part.begin());
}

float SandShaderController::BarValue() const {
    return StartPercent != 0 ? progress * 4 / StartPercent * 100 : 0.0f;
}

void SandShaderController::OneIterationSand() {
    PL = PR = 0;
    // The running sum starts afresh each step, so the amount is the plain column mean.
    P = 0;
    const float sx = transform()->lossyScale().x;
    const float k = sx != 0 ? kMove / sx : kMove;
    // What a column loses its right neighbour gains, so the sweep itself keeps the total.
    for (int i = 0; i < n - 1; ++i) {
        const float f = CurveSmooth.Evaluate(part[i] - part[i + 1]) * k;
        part[i] -= f;
        part[i + 1] += f;
        // maxSize is a running record that a pass never lowers, so middlePoint stays at the
        // tallest column seen even after the pile flattens.
        if (part[i] > maxSize) {
            maxSize = part[i];
            middlePoint = static_cast<float>(i);
        }
        P += part[i];
    }
    auto spill = [&](float& h, float& spilled, float& rate) {
        if (h > BorderProgress) {
            // A pass takes at most 0.01 off an edge column: with a border of 1, a height of 1.2
            // drops to 1.19, but 1.005 drops to 1.
            const float s = std::min(h - BorderProgress, 0.01f);
            const float before = h;
            h = std::clamp(h - s, 0.0f, 10.0f);
            spilled += before - h;
            rate = std::clamp(Depth * spilled * 1.8e5f, 15.0f, 150.0f);
        } else {
            rate = 0;
        }
    };
    spill(part[0], PL, LeftEmissionRate);
    spill(part[n - 1], PR, RightEmissionRate);
    P = (P + part[n - 1]) / n;
    progress = P;
    if (Body) Body->set_mass(KMass * progress);
    const float bar = BarValue();
    if (hpBar) {
        hpBar->set_Heals(bar);
        if (!(bar > 0)) hpBar->gameObject()->SetActive(false);
    }
    ChangeCollider();
    onSandChange.Invoke(progress * KMass);
    // Fires on every pass while the bar is below 0.01, also when StartPercent is 0, so listeners
    // must tolerate repeats.
    if (bar < 0.01f) onSandLost.Invoke();
}

void SandShaderController::calcPoints() {
    float s = 0;
    for (int i = 0; i < n - 1; ++i) {
        s += part[i];
        if (part[i] > maxSize) {
            maxSize = part[i];
            middlePoint = static_cast<float>(i);
        }
    }
    progress = s / n;
}

void SandShaderController::ChangeCollider() {
    points.resize(n + 2);
    for (int k = 0; k < n; ++k) {
        points[k] = {Utils::remap(0, n - 1, -kHalf, kHalf, static_cast<float>(k)),
                     Utils::remap(0, 1, -kHalf, kHalf, part[k])};
    }
    const float oy = Collider ? Collider->offset().y : 0.0f;
    // The two bottom corners close the outline. They subtract the collider's vertical offset in
    // advance, so once it is applied the base lies at -kHalf: with an offset of 0.1, -2.148 ends
    // up at -2.048.
    points[n] = {kHalf, -kHalf - oy};
    points[n + 1] = {-kHalf, -kHalf - oy};
    if (Collider && Collider->enabled()) Collider->SetPath(0, points);
    if (engine::PolygonShape* shape = Surface.get()) {
        // The drawing stands where the collider does, offset included.
        const engine::Vector2 off = Collider ? Collider->offset() : engine::Vector2{};
        surfacePoints.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) surfacePoints[i] = points[i] + off;
        shape->SetPoints(surfacePoints);
    }
}

// Returns the height removed, summed over the columns after clamping, so added sand counts as
// negative. Taking 0.1 from 128 columns of 0.05 returns 6.4, not 12.8.
float SandShaderController::AddSand(float count, bool isCurve) {
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        const float old = part[i];
        const float add = isCurve ? CurveSpawn.Evaluate(static_cast<float>(i) / n) * count * 10 : count;
        part[i] = std::clamp(old + add, 0.0f, 1.0f);
        sum += part[i] - old;
    }
    OneIterationSand();
    return -sum;
}

float SandShaderController::AddSand(float position, float count, float Width) {
    const float x0 = transform()->position().x;
    const float sx = transform()->lossyScale().x;
    if (Width == -1) Width = sx;
    const int w = sx != 0 ? static_cast<int>(Width * n / sx) : 0;
    if (count > 0 && Depth != 0) count /= Depth;
    // Turns a world x into a column: with an image width of 4, the object's own x gives 64 and one
    // unit to the right gives 96. A zero width gives -1, which AddProgress rejects.
    const float c = WidthSandImage != 0 ? ((position - x0) / WidthSandImage + 0.5f) * n : -1.0f;
    return AddProgress(c, count, w) * Depth;
}

// Squeezes the 128 curve samples into `width` columns around the centre: at width 32, four samples
// land in each column. Samples past an edge are dropped, and the result is old minus new height,
// negative when sand was added.
float SandShaderController::AddProgress(float pos, float count, int width) {
    const int centre = engine::Mathf::RoundToInt(pos);
    if (centre < 0 || centre > n - 1) return 0;
    const int start = centre - width / 2;
    float sum = 0;
    for (int j = 0; j < n; ++j) {
        const int col =
            static_cast<int>(std::floor(start + static_cast<float>(j) / n * static_cast<float>(width)));
        if (col < 0 || col > n - 1) continue;
        const float old = part[col];
        part[col] = std::clamp(old + CurveValues[static_cast<std::size_t>(j)] * count, 0.0f, 10.0f);
        sum += old - part[col];
    }
    return sum;
}

// Shapes the load as a cosine hump peaking near column 62, where v = 50 and kAdsSand = 0.01 give a
// height of about 0.5.
void SandShaderController::setProgress(float v) {
    const float pi = 3.14159265358979f;
    for (int i = 0; i < n; ++i)
        part[i] = std::cos(pi * static_cast<float>(i) / n - pi / 6 - 1) * v * kAdsSand;
}

REGISTER_COMPONENT(SandShaderController) {}

}  // namespace rivertow
