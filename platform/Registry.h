#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldLimits.h"
#include "platform/Value.h"

namespace eng {

class Component;
class GameObject;
struct LoadContext;

// What the engine knows of one component class: how to make it, which fields
// scene data may set and which operations buttons and event lists may call.
struct ComponentType {
    using Setter = std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)>;
    using Call = std::function<bool(Component&, const Value&, std::string& error)>;

    struct Field {
        std::string name;
        Setter set;
        // Numbers the scene data may give it; checked before `set` runs.
        std::optional<FieldLimits> limits;
    };
    struct Operation {
        std::string name;
        int arity = 0; // 0 or 1
        Call call;
    };

    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<Field> fields;
    std::vector<Operation> operations;

    const Field* FindField(std::string_view n) const;
    const Operation* FindOperation(std::string_view n) const;
};

// The registry of component types, one of the engine's own registries.
class Registry {
public:
    static Registry& Instance();

    ComponentType& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

} // namespace eng
