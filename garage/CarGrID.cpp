#include "garage/CarGrID.h"

#include "garage/MoveCamera.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void CarGrID::Awake() {
    // The garage camera rig frames big cars from further back; race scenes have no rig.
    if (auto* rig = gameObject().world().FindObjectOfType<game::MoveCamera>(true)) rig->Move = MoveCamera;
}

} // namespace game

using game::CarGrID;
CREST_COMPONENT(CarGrID) {
    t.Field("CarID", &CarGrID::CarID);
    t.Field("CarGroupID", &CarGrID::CarGroupID);
    t.Field("MoveCamera", &CarGrID::MoveCamera);
}
