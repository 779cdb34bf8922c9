#include "platform/Links.h"

#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace eng {
namespace {
struct Table {
    std::mutex mutex;
    std::set<std::string, std::less<>> optional;
    std::set<std::string, std::less<>> warned;
};

Table& Names() {
    static Table table; // filled by static registrations of the game layer
    return table;
}

// Logs the first miss of a name. Quiet misses (optional, or already told)
// allocate nothing: a scene may look for an absent partner every frame.
template <class Message>
void Miss(std::string_view name, Message&& message) {
    Table& t = Names();
    std::lock_guard lock(t.mutex);
    if (t.optional.find(name) != t.optional.end()) return;
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos && t.optional.find(name.substr(0, dot)) != t.optional.end()) return;
    if (t.warned.find(name) != t.warned.end()) return;
    t.warned.emplace(name);
    Log::Warning(std::string(Links::kWarning) + message());
}

// The registered type of that name, or nullptr with the miss logged.
const ComponentType* Resolve(std::string_view type) {
    const ComponentType* t = Registry::Instance().Find(type);
    if (!t) Miss(type, [&] { return "no component type '" + std::string(type) + "' is registered"; });
    return t;
}

bool HasOperation(const ComponentType* type, std::string_view operation) {
    if (!type) return false;
    if (type->FindOperation(operation)) return true;
    Miss(type->name + "." + std::string(operation),
         [&] { return type->name + " has no operation '" + std::string(operation) + "'"; });
    return false;
}

bool IsType(const Component& c, const ComponentType* type) { return !c.destroyed() && c.type() == type; }

Component* FirstInTree(const GameObject& object, const ComponentType* type) {
    if (object.destroyed()) return nullptr;
    for (auto& c : object.components())
        if (IsType(*c, type)) return c.get();
    for (Transform* child : object.transform().children())
        if (Component* c = FirstInTree(child->gameObject(), type)) return c;
    return nullptr;
}
} // namespace

Component* Links::On(const GameObject* object, std::string_view type) {
    const ComponentType* t = Resolve(type);
    if (!t || !object || object->destroyed()) return nullptr;
    for (auto& c : object->components())
        if (IsType(*c, t)) return c.get();
    return nullptr;
}

Component* Links::InTree(const GameObject* object, std::string_view type) {
    const ComponentType* t = Resolve(type);
    return t && object ? FirstInTree(*object, t) : nullptr;
}

std::vector<Component*> Links::All(const World& world, std::string_view type, bool includeInactive) {
    std::vector<Component*> out;
    const ComponentType* t = Resolve(type);
    if (!t) return out;
    for (auto& o : world.objects()) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
            if (IsType(*c, t)) out.push_back(c.get());
    }
    return out;
}

Component* Links::Find(const World& world, std::string_view type, bool includeInactive) {
    const ComponentType* t = Resolve(type);
    if (!t) return nullptr;
    for (auto& o : world.objects()) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
            if (IsType(*c, t)) return c.get();
    }
    return nullptr;
}

bool Links::Set(Component* component, std::string_view field, const nlohmann::json& value) {
    if (!component || !component->type()) return false;
    const ComponentType& type = *component->type();
    if (!type.FindField(field)) {
        Miss(type.name + "." + std::string(field),
             [&] { return type.name + " has no field '" + std::string(field) + "'"; });
        return false;
    }
    return SetByName(component, field, value);
}

bool Links::Set(Component* component, std::string_view field, int value) {
    return Set(component, field, nlohmann::json(value));
}
bool Links::Set(Component* component, std::string_view field, float value) {
    return Set(component, field, nlohmann::json(value));
}
bool Links::Set(Component* component, std::string_view field, bool value) {
    return Set(component, field, nlohmann::json(value));
}
bool Links::Set(Component* component, std::string_view field, const std::string& value) {
    return Set(component, field, nlohmann::json(value));
}
bool Links::Set(Component* component, std::string_view field, const char* value) {
    return Set(component, field, nlohmann::json(value));
}

bool Links::Call(Component* component, std::string_view operation, const Value& argument) {
    if (!component || !component->type()) return false;
    if (!HasOperation(component->type(), operation)) return false;
    return CallByName(component, operation, argument);
}

bool Links::Call(const World& world, std::string_view type, std::string_view operation, const Value& argument) {
    const ComponentType* t = Resolve(type);
    if (!HasOperation(t, operation)) return false;
    return CallByName(Find(world, type), operation, argument);
}

int Links::CallAll(const World& world, std::string_view type, std::string_view operation, const Value& argument) {
    const ComponentType* t = Resolve(type);
    if (!HasOperation(t, operation)) return 0;
    int count = 0;
    for (Component* c : All(world, type))
        if (CallByName(c, operation, argument)) ++count;
    return count;
}

void Links::DeclareOptional(std::initializer_list<std::string_view> names) {
    Table& t = Names();
    std::lock_guard lock(t.mutex);
    for (std::string_view n : names) t.optional.emplace(n);
}

bool Links::IsOptional(std::string_view name) {
    Table& t = Names();
    std::lock_guard lock(t.mutex);
    return t.optional.count(name) > 0;
}

void Links::ResetWarnings() {
    Table& t = Names();
    std::lock_guard lock(t.mutex);
    t.warned.clear();
}

} // namespace eng
