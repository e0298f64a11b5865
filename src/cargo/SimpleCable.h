#pragma once
// SimpleCable: draws a rope between two transforms as a sagging line. A rope longer than the
// straight distance between its ends sags by (slack / pi^2) * sagging at its middle, following
// a half sine wave; a taut or short rope is drawn straight.
#include <vector>

#include "platform/Platform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace rivertow {

class SimpleCable : public engine::Component {
  public:
    struct CableParticle {
        engine::Vector3 position{};
    };

    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
    std::string cableMaterial;  // material name
    float cableLengthNormal = 0.5f;
    float minLenght = 0, maxLenght = 0;
    float cableLength = 0.5f;
    int totalSegments = 5;
    float segmentsPerUnit = 2;
    int segments = 0;
    float cableWidth = 0.1f;
    float sagging = 0.5f;
    float TextureScale = 1;
    int OrderInLayer = -5;
    float distanceCabel = 0;
    engine::Ref<engine::LineRenderer> line;
    std::vector<CableParticle> points;
    float PI_sqrt = 9.869605f;
    bool isInit = false;
    float lastDistCabel = 0, deltaDistCabel = 0;
    engine::Vector2 pos{};

    // The end transform becomes a child of `tr` at local (0, 0).
    void setEndPoint(engine::Transform* tr);
    // Builds the points and the line (done at start; callable earlier by code).
    void InitCable();
    // One redraw; f = -1 computes the sag from the slack.
    void Draw(float f = -1);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace rivertow
