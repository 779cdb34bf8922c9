#pragma once

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace game {

class MoveCamera;

// The garage camera's pivot: keeps it upright, limits its pitch, and turns it
// to the preset angles of the roof, side, rim and case views. The approach to
// a preset eases at 3 x frame time; the case view's approach is paced per frame
// by the frame-rate target (0.1 of the way at 60, 0.2 at 30) and starts the
// case animation once the yaw is within a degree of 0.
class CameraMainMenu : public eng::Component {
public:
    eng::Vec3 SetAngle;      // target pitch x, yaw y, roll z, degrees
    MoveCamera* MC = nullptr;
    bool rotate = false;
    bool Case = false;
    float minAngle = -10.0f;
    float maxAngle = 40.0f;
    float angleOut = 0.0f;
    float dist = 0.0f;
    bool clamp = true;
    bool animStop = false;
    int TargetFrameRate = 0; // frames per second the approach is paced for; 0 = the settings' target

    void Update() override;

    void TopAngleCamera();
    void SideAngleCamera();
    void RimAngle(bool OnOff);
    void CaseAngleCamera();
    void FreeAngleCamera();
    // The case view hands the camera back to the car.
    void ToCarAnimation();

    // A signed limit on an angle kept in 0-360: -10 to 40 keeps 350 and turns 300 into 350.
    static float Clamp(float angle, float min, float max);
    // The absolute shortest difference between two angles, degrees.
    static float AngleDistance(float a, float b);
    // Moves `from` toward `to` by `t` of the shortest way round.
    static float LerpAngle(float from, float to, float t);

private:
    int FrameRateTarget() const;
};

} // namespace game
