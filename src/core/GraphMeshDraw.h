#pragma once
// GraphMeshDraw: an interface graphic that draws a thick polyline (the links of the captain's
// skill tree), one six-vertex band per segment.
#include <vector>

#include "platform/ui/Graphic.h"

namespace rivertow {

class GraphMeshDraw : public engine::Graphic {
  public:
    std::vector<engine::Vector2> points;  // in the graphic's local space
    float thickness = 2;

    void setGraph(const std::vector<engine::Vector2>& _points, float _thickness);
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    // Adds the band of one segment to the mesh being built.
    void DrawLine(engine::Vector2 pos1, engine::Vector2 pos2, float _thickness,
                  engine::VertexHelper& vh) const;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace rivertow
