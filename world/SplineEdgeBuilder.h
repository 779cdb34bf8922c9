#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class EdgeCollider;
class MeshRenderer;
class SplinePath;
} // namespace eng

namespace game {

// Turns a drawn spline into level geometry: the object's 2D edge collider gets
// `PointsCount` points sampled evenly along the whole spline (start to end, a
// loop closing on its start), and, when `GroundDepth` is above 0 and the object
// has a mesh renderer, the same outline becomes solid ground - a loop filled,
// an open line as a band `GroundThickness` thick under it (an arch, a ledge).
// Either part may be left out: without an edge collider it dresses the scenery
// only. It follows the spline whenever the spline is rebuilt.
class SplineEdgeBuilder : public eng::Component {
public:
    int PointsCount = 20;
    eng::EdgeCollider* edge = nullptr;
    eng::SplinePath* spline = nullptr;

    float GroundDepth = 0.0f;      // metres along z; 0 builds no mesh
    float GroundThickness = 1.0f;  // of the band under an open line
    eng::Color GroundColor = eng::Color(120, 112, 100);
    eng::Color GroundColor2 = eng::Color(84, 78, 70);  // at the foot

    void OnEnable() override;
    void OnDisable() override;
    void Rebuild();

    // The points Rebuild gives the collider, in the object's space (empty when
    // the spline has no segment). At least two however small PointsCount is.
    static std::vector<eng::Vec2> Sample(const eng::SplinePath& spline, int pointsCount,
                                         const eng::Transform* space);

private:
    void BuildGround(const std::vector<eng::Vec2>& points, bool loop);
    eng::MeshRenderer* ground_ = nullptr;
};

} // namespace game
