#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Value.h"

namespace eng {
class Component;
class World;
} // namespace eng

namespace game {

// Calls into components that a scene may lack (interface sounds, adverts,
// reward timers): through the component registry, by type and operation
// name, the way scene bindings reach them. A type that is not registered, not
// present in the world, or lacks the operation is skipped.
class OptionalLinks {
public:
    // First active component of the registered type, or nullptr.
    static eng::Component* Find(const eng::World& world, std::string_view type, bool includeInactive = false);
    // Runs the operation on the first component of the type; false when nothing ran.
    static bool Call(const eng::World& world, std::string_view type, std::string_view operation,
                     const eng::Value& argument = {});
    static bool Call(eng::Component* component, std::string_view operation, const eng::Value& argument = {});
    // Sets a described field from a scene-data value; false when it is missing or refuses the value.
    static bool Set(eng::Component* component, std::string_view field, const nlohmann::json& value);
};

} // namespace game
