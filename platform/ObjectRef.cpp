#include "platform/ObjectRef.h"

#include "platform/World.h"

namespace eng {

ObjectRef::ObjectRef(GameObject* object) : object_(object), id_(object ? object->id() : 0) {}

GameObject* ObjectRef::get() const {
    if (!object_ || !World::HasCurrent()) return nullptr;
    GameObject* alive = World::Current().FindById(id_);
    return alive == object_ && !alive->destroyed() ? alive : nullptr;
}

} // namespace eng
