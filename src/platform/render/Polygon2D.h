#pragma once
// A component that carries a 2D polygon in its transform's local space (a polygon collider, a
// drawn polygon shape). The camera confiner reads its bounds through this interface.
#include <vector>

#include "platform/Math.h"

namespace engine {

class Transform;

class IPolygon2D {
  public:
    virtual ~IPolygon2D() = default;
    // Points of the outline, local to polygonTransform() (before its scale).
    virtual const std::vector<Vector2>& polygonPoints() const = 0;
    virtual Vector2 polygonOffset() const { return {0, 0}; }
    virtual Transform* polygonTransform() const = 0;
};

}  // namespace engine
