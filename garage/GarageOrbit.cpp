/*
 * Turns pointer drags into yaw and pitch of the pivot, first releasing it from a camera preset
 * that still holds it.
 */
#include "garage/GarageOrbit.h"

#include "garage/CameraMainMenu.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void GarageOrbit::Drag(const eng::PointerEvent& e) {
    if (!Pivot) return;
    // A preset holds the pivot until the player takes it.
    if (auto* presets = Pivot->GetComponent<CameraMainMenu>())
        if (presets->rotate && !presets->Case) presets->FreeAngleCamera();
    eng::Transform& t = Pivot->transform();
    eng::Vec3 e3 = t.localEulerAngles();
    // Adds to the present angles: at 0.25, a 40-unit sideways drag turns 10 degrees. Roll is
    // forced to zero.
    t.SetLocalEulerAngles({e3.x + e.delta.y * DegreesPerUnit, e3.y + e.delta.x * DegreesPerUnit, 0.0f});
}

} // namespace game

using game::GarageOrbit;
CREST_COMPONENT(GarageOrbit) {
    t.Field("Pivot", &GarageOrbit::Pivot);
    t.Field("DegreesPerUnit", &GarageOrbit::DegreesPerUnit);
}
