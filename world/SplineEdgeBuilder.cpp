#include "world/SplineEdgeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/SplinePath.h"
#include "platform/Transform.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void SplineEdgeBuilder::OnEnable() {
    if (!edge) edge = gameObject().GetComponent<eng::EdgeCollider>();
    if (!spline) spline = gameObject().GetComponent<eng::SplinePath>();
    ground_ = gameObject().GetComponent<eng::MeshRenderer>();
    if (!spline) return;
    spline->AddRefreshListener(this, [this] { Rebuild(); });
    // The spline's own length table may not be built yet (components wake in
    // order): rebuilding it tells us, and we build from a current table.
    spline->Rebuild();
}

void SplineEdgeBuilder::OnDisable() {
    if (spline) spline->RemoveRefreshListener(this);
    spline = nullptr;
    edge = nullptr;
    ground_ = nullptr;
}

std::vector<eng::Vec2> SplineEdgeBuilder::Sample(const eng::SplinePath& path, int pointsCount,
                                                 const eng::Transform* space) {
    std::vector<eng::Vec2> out;
    if (path.SegmentCount() < 1) return out;
    // One point would divide by zero below and an edge needs two ends anyway.
    const int n = std::max(2, pointsCount);
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        eng::Vec3 p = path.PointAt(float(i) / float(n - 1));
        if (space) p = space->InverseTransformPoint(p);
        out.push_back({p.x, p.y});
    }
    return out;
}

void SplineEdgeBuilder::Rebuild() {
    if (!spline || spline->SegmentCount() < 1) {
        eng::Log::Warning("Spline should have at least one segement.");
        return;
    }
    if (PointsCount < 2)
        eng::Log::Warning(gameObject().name + ": SplineEdgeBuilder needs at least 2 points, builds 2");
    std::vector<eng::Vec2> points = Sample(*spline, PointsCount, &transform());
    if (ground_ && GroundDepth > 0.0f) BuildGround(points, spline->IsLoop());
    if (edge) edge->SetPoints(std::move(points));
}

void SplineEdgeBuilder::BuildGround(const std::vector<eng::Vec2>& points, bool loop) {
    std::vector<eng::Vec2> outline(points);
    if (loop) {
        outline.pop_back();  // the loop's end is its start again
    } else {
        // A band of even thickness on the right of the line's direction (under
        // a line drawn left to right), so that an arch keeps its legs.
        const float thick = std::max(0.05f, GroundThickness);
        const size_t n = points.size();
        for (size_t k = n; k-- > 0;) {
            const eng::Vec2 a = points[k == 0 ? 0 : k - 1], b = points[std::min(k + 1, n - 1)];
            eng::Vec2 t{b.x - a.x, b.y - a.y};
            const float len = std::sqrt(t.x * t.x + t.y * t.y);
            const eng::Vec2 normal = len > 1e-6f ? eng::Vec2{t.y / len, -t.x / len} : eng::Vec2{0.0f, -1.0f};
            outline.push_back({points[k].x + normal.x * thick, points[k].y + normal.y * thick});
        }
    }
    if (outline.size() < 3) return;
    ground_->SetMesh(eng::shapes::Extrude(outline, GroundDepth, GroundColor, GroundColor2));
}

} // namespace game

using game::SplineEdgeBuilder;
CREST_COMPONENT(SplineEdgeBuilder) {
    t.Field("PointsCount", &SplineEdgeBuilder::PointsCount);
    t.Field("edge", &SplineEdgeBuilder::edge);
    t.Field("spline", &SplineEdgeBuilder::spline);
    t.Field("GroundDepth", &SplineEdgeBuilder::GroundDepth);
    t.Field("GroundThickness", &SplineEdgeBuilder::GroundThickness);
    t.Field("GroundColor", &SplineEdgeBuilder::GroundColor);
    t.Field("GroundColor2", &SplineEdgeBuilder::GroundColor2);
    t.Op("Rebuild", &SplineEdgeBuilder::Rebuild);
}
