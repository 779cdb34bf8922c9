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
    if (!component || !component->type()) return false;
    const eng::ComponentType::Operation* op = component->type()->FindOperation(operation);
    if (!op) return false;
    std::string error;
    if (!op->call(*component, argument, error)) {
        eng::Log::Warning(component->type()->name + "." + std::string(operation) + ": " + error);
        return false;
    }
    return true;
}

bool OptionalLinks::Call(const eng::World& world, std::string_view type, std::string_view operation,
                         const eng::Value& argument) {
    return Call(Find(world, type), operation, argument);
}

bool OptionalLinks::Set(eng::Component* component, std::string_view field, const nlohmann::json& value) {
    if (!component || !component->type()) return false;
    const eng::ComponentType::Field* f = component->type()->FindField(field);
    if (!f) return false;
    eng::LoadContext context;
    context.resolve = [](std::string_view) -> eng::GameObject* { return nullptr; };
    std::string error;
    if (!f->set(*component, value, context, error)) {
        eng::Log::Warning(component->type()->name + "." + std::string(field) + ": " + error);
        return false;
    }
    return true;
}

} // namespace game
