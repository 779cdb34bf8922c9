#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Value.h"

namespace eng {

class Component;
class GameObject;
class World;

// Calls into components by registered type, field and operation name, the way
// scene bindings reach them: for partners whose headers the caller may not
// include, or that later features will build. A partner the scene lacks is
// skipped quietly; a name the build does not know (no such registered type, or
// the type lacks the field or operation) is logged once as an unresolved link,
// unless the game declared that name optional on purpose.
class Links {
public:
    // First live component of the registered type `type` on the object.
    static Component* On(const GameObject* object, std::string_view type);
    // The same on the object or any of its descendants.
    static Component* InTree(const GameObject* object, std::string_view type);
    // Every component of that type in the world.
    static std::vector<Component*> All(const World& world, std::string_view type, bool includeInactive = false);
    // The first of them, or nullptr.
    static Component* Find(const World& world, std::string_view type, bool includeInactive = false);

    // Sets a described field from a scene-data value; false when there is no
    // component, no such field, or the value does not fit.
    static bool Set(Component* component, std::string_view field, const nlohmann::json& value);
    // The same for plain values, without the JSON header at the caller.
    static bool Set(Component* component, std::string_view field, int value);
    static bool Set(Component* component, std::string_view field, float value);
    static bool Set(Component* component, std::string_view field, bool value);
    static bool Set(Component* component, std::string_view field, const std::string& value);
    static bool Set(Component* component, std::string_view field, const char* value);
    // Runs a described operation; false when it is missing or refuses the argument.
    static bool Call(Component* component, std::string_view operation, const Value& argument = {});
    // Runs the operation on the first active component of the type.
    static bool Call(const World& world, std::string_view type, std::string_view operation,
                     const Value& argument = {});
    // Runs the operation on every active component of the type; returns how many ran it.
    static int CallAll(const World& world, std::string_view type, std::string_view operation,
                       const Value& argument = {});

    // Names of receivers that are absent on purpose (a type, or "Type.member"):
    // no warning when they do not resolve.
    static void DeclareOptional(std::initializer_list<std::string_view> names);
    static bool IsOptional(std::string_view name);
    // Forgets which misses were already logged (tests).
    static void ResetWarnings();

    // The text every unresolved-link warning starts with.
    static constexpr std::string_view kWarning = "unresolved link: ";
};

} // namespace eng
