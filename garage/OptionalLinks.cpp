#include "garage/OptionalLinks.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace game {

eng::Component* OptionalLinks::Find(const eng::World& world, std::string_view type, bool includeInactive) {
    const eng::ComponentType* t = eng::Registry::Instance().Find(type);
    if (!t) return nullptr;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (c->type() == t && !c->destroyed()) return c.get();
    }
    return nullptr;
}

bool OptionalLinks::Call(eng::Component* component, std::string_view operation, const eng::Value& argument) {
    return eng::CallByName(component, operation, argument);
}

bool OptionalLinks::Call(const eng::World& world, std::string_view type, std::string_view operation,
                         const eng::Value& argument) {
    return Call(Find(world, type), operation, argument);
}

bool OptionalLinks::Set(eng::Component* component, std::string_view field, const nlohmann::json& value) {
    return eng::SetByName(component, field, value);
}

} // namespace game
