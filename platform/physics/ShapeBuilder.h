#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include <box2d/box2d.h>

#include "platform/math/Vec.h"
#include "platform/physics/PlaneFrame.h"

namespace eng {

// Turns a collider's side-view shapes into Box2D fixtures on the body it
// belongs to. Shapes Box2D cannot take (too small, degenerate, concave) are
// split or refused here with a logged error naming the object, never handed
// on to trip an assertion inside Box2D.
class ShapeBuilder {
public:
    ShapeBuilder(b2Body& body, const PlaneFrame& frame, const b2FixtureDef& def, std::vector<b2Fixture*>& out,
                 std::string_view owner);

    const PlaneFrame& frame() const { return frame_; }
    void AddCircle(Vec2 center, float radius);
    // Any simple polygon, either winding; concave ones are cut into triangles.
    void AddPolygon(const Vec2* points, std::size_t count);
    // An open chain of edges. Box2D chains collide on one side only, so a
    // two-sided chain is laid down twice, once in each direction.
    void AddChain(const Vec2* points, std::size_t count, bool twoSided);

private:
    b2Vec2 ToBody(Vec2 local) const;
    bool AddConvex(const b2Vec2* points, int count);
    void Error(std::string_view what) const;

    b2Body& body_;
    PlaneFrame frame_;
    b2FixtureDef def_;
    std::vector<b2Fixture*>& out_;
    std::string_view owner_;
};

} // namespace eng
