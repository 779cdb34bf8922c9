#include "garage/CarGrID.h"

#include <nlohmann/json.hpp>

#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void CarGrID::Awake() {
    // The garage camera rig frames big cars from further back; race scenes have no rig.
    if (eng::Component* rig = eng::Links::Find(gameObject().world(), "MoveCamera"))
        eng::Links::Set(rig, "Move", MoveCamera);
}

} // namespace game

using game::CarGrID;
CREST_COMPONENT(CarGrID) {
    t.Field("CarID", &CarGrID::CarID);
    t.Field("CarGroupID", &CarGrID::CarGroupID);
    t.Field("MoveCamera", &CarGrID::MoveCamera);
}
