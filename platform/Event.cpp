#include "platform/Event.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

bool CallOperation(GameObject& target, const ComponentType& type, const ComponentType::Operation& op,
                   const Value& argument, std::string& error) {
    for (auto& c : target.components()) {
        if (c->type() == &type && !c->destroyed()) return op.call(*c, argument, error);
    }
    error = "object '" + target.name + "' has no component " + type.name;
    return false;
}

int SendMessage(GameObject& target, std::string_view operation, const Value& argument) {
    int received = 0;
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component& c = *target.components()[i];
        if (c.destroyed() || !c.type()) continue;
        const ComponentType::Operation* op = c.type()->FindOperation(operation);
        if (!op) continue;
        std::string error;
        if (op->call(c, argument, error)) ++received;
        else Log::Warning("message " + std::string(operation) + " to '" + target.name + "': " + error);
    }
    return received;
}

void Event::Invoke() const {
    // Copy: an operation may rebuild the list it was called from.
    auto bindings = bindings_;
    auto listeners = listeners_;
    for (auto& b : bindings) {
        GameObject* target = b.target.get();
        if (!target || !b.type || !b.operation) continue;
        std::string error;
        if (!CallOperation(*target, *b.type, *b.operation, b.argument, error))
            Log::Warning("event binding " + b.type->name + "." + b.operation->name + ": " + error);
    }
    for (auto& l : listeners) l();
}

} // namespace eng
