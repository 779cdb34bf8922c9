#pragma once
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Reflect.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialDesc.h"

namespace eng {

class CameraView;

// Drawing layers, lowest first. The painter's sort cannot tell a surface from
// what stands on it, so the sky, the backdrops, the ground and the things on it
// each get their own layer.
namespace RenderLayer {
inline constexpr int Sky = -120;
inline constexpr int Clouds = -110;
inline constexpr int FarBackdrop = -100;  // mountains, far hills
inline constexpr int MidBackdrop = -90;
inline constexpr int NearBackdrop = -80;
inline constexpr int Terrain = -40;  // the ground behind the road
inline constexpr int Road = -30;     // road band and the ground face below it
inline constexpr int RoadDetail = -28;  // stripes, mud patches
inline constexpr int Shadows = -26;
inline constexpr int Props = -20;
inline constexpr int Ghosts = -5;
inline constexpr int Cars = 0;
inline constexpr int Effects = 20;
} // namespace RenderLayer

// Base of everything that puts triangles into the world draw list each frame.
// Enabled renderers on active objects are drawn by the render system's camera,
// in `sortingOrder` (then in the order they were enabled): renderers that share
// a `sortGroup` are sorted at that object's position, as one piece, and keep
// this order among themselves, so a car's body, windows and wheels stay
// together and in front of each other as intended.
class Renderer : public Component {
public:
    int sortingLayer = RenderLayer::Cars;
    int sortingOrder = 0;
    ObjectRef sortGroup;  // usually the car or prop root; read as null once it is gone
    bool sortAsOne = false;
    float depthOffset = 0.0f;  // metres; negative draws in front
    // Draw where this object is rather than where the renderer's own object is:
    // a car's wheel look follows the wheel object the physics moves.
    ObjectRef poseFrom;
    MaterialDesc materialDesc;  // what scene data asks for; applied on Awake
    Material material;          // what is drawn with
    // Where the drawing is opaque for certain: everything under `top` (points
    // in the object's space, x rising, at depth `z`) down to height `bottom`.
    // Layers below this renderer's are not drawn where it hides them (a
    // backdrop ridge hides the sky and the farther ridges under its crest).
    // Empty: hides nothing.
    struct Cover {
        std::vector<Vec2> top;
        float z = 0.0f, bottom = 0.0f;
    };
    Cover cover;
    // The screen rows [from, to) this renderer hides across the columns
    // [x0, x1) of the view; false when it hides no whole row there.
    bool HiddenRows(const CameraView& camera, float x0, float x1, float& from, float& to) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds this frame's triangles.
    virtual void Draw(DrawList& list, const CameraView& camera) = 0;
    // Before a frame is drawn: makes whatever waited for the first frame that
    // shows this renderer (a mesh made on demand, and the cover that comes with it).
    virtual void Prepare() {}

protected:
    DrawOptions Options() const;
    Mat4 ModelMatrix() const;
};

// The fields every renderer takes from scene data.
template <class T>
void DescribeRendererFields(TypeBuilder<T>& t) {
    t.Field("sortingLayer", static_cast<int T::*>(&Renderer::sortingLayer));
    t.Field("sortingOrder", static_cast<int T::*>(&Renderer::sortingOrder));
    t.Field("sortGroup", static_cast<ObjectRef T::*>(&Renderer::sortGroup));
    t.Field("sortAsOne", static_cast<bool T::*>(&Renderer::sortAsOne));
    t.Field("depthOffset", static_cast<float T::*>(&Renderer::depthOffset));
    t.Field("material", static_cast<MaterialDesc T::*>(&Renderer::materialDesc));
    t.Field("poseFrom", static_cast<ObjectRef T::*>(&Renderer::poseFrom));
}

} // namespace eng
