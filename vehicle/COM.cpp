#include "vehicle/COM.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void COM::Start() {
    auto* rb = gameObject().GetComponent<eng::Rigidbody>();
    if (rb && COMt) rb->SetCenterOfMass(COMt->transform().localPosition);
}

} // namespace game

using game::COM;
CREST_COMPONENT(COM) { t.Field("COMt", &COM::COMt); }
