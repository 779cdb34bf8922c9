#pragma once
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

namespace eng {
class Component;
class GameObject;
class World;
} // namespace eng

namespace game {

// How race flow drives components of other subsystems whose headers it does
// not need (car controller, pedals, race camera, engine sound, recorders,
// animators, sound sources): through the engine's component registry, by type,
// field and operation name, exactly as scene bindings do. Whatever the scene
// lacks, or the build does not register, is skipped, so a race scene missing an
// optional piece still runs.
class RaceLinks {
public:
    // First live component of the registered type `type` on the object.
    static eng::Component* On(const eng::GameObject* object, std::string_view type);
    // The same on the object or any of its descendants.
    static eng::Component* InTree(const eng::GameObject* object, std::string_view type);
    // Every component of that type in the world.
    static std::vector<eng::Component*> All(const eng::World& world, std::string_view type,
                                            bool includeInactive = false);

    // Sets a described field from a scene-data value; false when there is no
    // component, no such field, or the value does not fit.
    static bool Set(eng::Component* component, std::string_view field, const nlohmann::json& value);
    // Runs a described operation; false when it is missing or refuses the argument.
    static bool Call(eng::Component* component, std::string_view operation, const eng::Value& argument = {});
    // Runs the operation on every component of the type; returns how many ran it.
    static int CallAll(const eng::World& world, std::string_view type, std::string_view operation,
                       const eng::Value& argument = {});

    // Enables or disables every component of the type on the object and its
    // descendants (the player car's sound sources).
    static int EnableAll(eng::GameObject* object, std::string_view type, bool enabled);

    // Fires an animator trigger ("MedalShow", "GasEmpty") on the object.
    static bool Trigger(eng::GameObject* object, std::string_view trigger);
    // Plays a clip once on the object's sound source (one is added when missing).
    static bool PlayOneShot(eng::GameObject* object, std::string_view clip);
};

} // namespace game
