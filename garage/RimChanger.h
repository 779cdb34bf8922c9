#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class NavigationS;

// The rims of one wheel: a model per rim id of which the car's current one
// shows (0 is the wheel's stock rim), in the rim colours of the car. In the
// garage the rims take the colours on preview; in a race, the saved ones.
class RimChanger : public eng::Component {
public:
    float ScaleFactor = 0.5f;
    float ScaleFactor2 = 0.2f;
    std::vector<eng::GameObject*> Rims;      // rim model objects by rim id
    std::vector<eng::GameObject*> WheelSize; // wheel size objects
    int RimID = 0;
    NavigationS* NavS = nullptr;
    bool inGarage = false;
    int WheelXL = 0;
    int CarID = 0; // the car these wheels belong to, when no garage says otherwise
    // A wheel drawn on its own (a ghost's): the rims are built for it on start,
    // under this object, which stands where the wheel is drawn.
    eng::MeshRenderer* Wheel = nullptr;
    int Alpha = 255; // the rims' opacity (a ghost's are see-through)

    void Start() override;
    void ChangeRim();
    void ChandeRimSize();
    void ChangeWheelSize(int WheelSizeNum);

    // Puts the colours of the current rim on the shown model: the garage's rim
    // materials where there is a garage, else the car's saved rim colours.
    void Paint();
    // Builds rim models 0..count-1 for a wheel renderer with its radius, under
    // this object (which stands where the wheel is drawn).
    void BuildModels(const eng::MeshRenderer& wheel, float radius, float faceZ, const eng::Vec3& position,
                     const eng::Vec3& rotation);

    // Every wheel's rims in the running scene.
    static std::vector<RimChanger*> All();

private:
    struct Model {
        eng::MeshRenderer* part1 = nullptr;
        eng::MeshRenderer* part2 = nullptr;
        eng::MeshRenderer* disc = nullptr;
    };
    std::vector<Model> models_;
};

} // namespace game
