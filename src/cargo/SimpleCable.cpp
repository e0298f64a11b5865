/*
 * Lays a line of points between two transforms and recomputes it every frame. InitCable sizes the
 * point list, sets up the line renderer and takes the current distance between the ends as the
 * rope length; Draw then derives the sag from that length and the present distance. Update does
 * nothing until InitCable has run, and Draw leaves the line alone while either end is missing.
 */
#include "cargo/SimpleCable.h"

#include <algorithm>
#include <cmath>

namespace rivertow {

void SimpleCable::Reflect(engine::FieldVisitor& v) {
    v.field("StartPoint", StartPoint);
    v.field("EndPoint", EndPoint);
    v.field("cableMaterial", cableMaterial);
    v.field("cableLengthNormal", cableLengthNormal);
    v.field("minLenght", minLenght);
    v.field("maxLenght", maxLenght);
    v.field("cableLength", cableLength);
    v.field("totalSegments", totalSegments);
    v.field("segmentsPerUnit", segmentsPerUnit);
    v.field("cableWidth", cableWidth);
    v.field("sagging", sagging);
    v.field("TextureScale", TextureScale);
    v.field("OrderInLayer", OrderInLayer);
}

void SimpleCable::setEndPoint(engine::Transform* tr) {
    if (!EndPoint || !tr) return;
    EndPoint->SetParent(tr, false);
    EndPoint->set_localPosition(engine::Vector3{});
}

void SimpleCable::Start() {
    // Skips a cable already built by code, since a second InitCable would measure cableLength
    // again.
    if (!isInit) InitCable();
}

void SimpleCable::InitCable() {
    // A totalSegments below 1 derives the count from the length: 3.3 units at 2 per unit gives 7
    // segments. This must read cableLength before it is overwritten below.
    segments =
        totalSegments >= 1 ? totalSegments : static_cast<int>(std::ceil(cableLength * segmentsPerUnit));
    segments = std::max(segments, 1);
    const engine::Vector3 a = StartPoint ? StartPoint->position() : transform()->position();
    const engine::Vector3 b = EndPoint ? EndPoint->position() : a;
    points.assign(static_cast<std::size_t>(segments) + 1, CableParticle{});
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        points[i].position = a + (b - a) * t;
    }
    cableLength = engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});

    line = gameObject()->GetComponent<engine::LineRenderer>();
    if (!line) line = gameObject()->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = cableWidth;
    line->set_positionCount(segments + 1);
    if (!cableMaterial.empty()) line->texture = cableMaterial;
    line->textureMode = engine::LineTextureMode::Tile;
    line->sortingOrder = OrderInLayer;
    line->sortingLayerName = "Water";
    line->textureScale = TextureScale;
    PI_sqrt = 9.869605f;
    isInit = true;
}

void SimpleCable::Update() {
    if (!isInit) return;
    if (line) line->textureScale = TextureScale;
    Draw(-1);
}

void SimpleCable::Draw(float f) {
    const std::size_t n = points.size();
    if (n < 2 || !StartPoint || !EndPoint) return;
    // Index 0 sits at EndPoint and the last index at StartPoint.
    points[0].position = EndPoint->position();
    points[n - 1].position = StartPoint->position();
    const engine::Vector3 first = points[0].position;
    const engine::Vector3 last = points[n - 1].position;
    if (f == -1) {
        const float d = engine::Vector2::Distance({first.x, first.y}, {last.x, last.y});
        // With a length of 5 and ends 3 apart, f is 2 / 9.87, about 0.203; at sagging 0.5 the
        // middle hangs about 0.1 lower. A stretched rope gives a negative f, which the clamp turns
        // into a straight line.
        f = (cableLength - d) / PI_sqrt;
    }
    f = std::clamp(f, 0.0f, 1000.0f);
    if (line) {
        if (line->positionCount() != static_cast<int>(n)) line->set_positionCount(static_cast<int>(n));
        line->SetPosition(static_cast<int>(n) - 1, last);
    }
    const float segs = static_cast<float>(std::max(segments, 1));
    // Stops before the last point, which was already placed and keeps StartPoint's z; the others
    // are flattened to z 0.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = std::clamp(static_cast<float>(i) / segs, 0.0f, 1.0f);
        const float x = first.x + (last.x - first.x) * a;
        const float y =
            first.y + (last.y - first.y) * a -
            f * std::sin(static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(n - 1)) *
                sagging;
        points[i].position = engine::Vector3(x, y, 0);
        if (line) line->SetPosition(static_cast<int>(i), points[i].position);
    }
    float dist = 0;
    for (std::size_t i = 0; i + 1 < n; ++i)
        dist += engine::Vector2::Distance({points[i].position.x, points[i].position.y},
                                          {points[i + 1].position.x, points[i + 1].position.y});
    distanceCabel = dist;
    // The first draw reports the whole length as the change, because lastDistCabel starts at 0.
    deltaDistCabel = distanceCabel - lastDistCabel;
    lastDistCabel = distanceCabel;
}

REGISTER_COMPONENT(SimpleCable) {}

}  // namespace rivertow
