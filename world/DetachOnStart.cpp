#include "world/DetachOnStart.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void DetachOnStart::Start() {
    for (const eng::ObjectRef& ref : Objects)
        if (eng::GameObject* o = ref.get(); o && o->transform().parent()) o->transform().SetParent(nullptr, true);
}

} // namespace game

using game::DetachOnStart;
CREST_COMPONENT(DetachOnStart) { t.Field("Objects", &DetachOnStart::Objects); }
