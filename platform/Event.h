#pragma once
#include <functional>
#include <vector>

#include "platform/ObjectRef.h"
#include "platform/Registry.h"
#include "platform/Value.h"

namespace eng {

// An event list: operations of components bound in scene data (a button's
// press, a trigger's enter) plus listeners added by code. Bindings whose object
// is gone are skipped.
class Event {
public:
    struct Binding {
        ObjectRef target;
        const ComponentType* type = nullptr;
        const ComponentType::Operation* operation = nullptr;
        Value argument;
    };

    void Invoke() const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void AddBinding(Binding b) { bindings_.push_back(std::move(b)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

// Calls the operation of that name on every component of the object that has
// one (a message; receivers are optional). Returns how many received it.
int SendMessage(GameObject& target, std::string_view operation, const Value& argument = {});

// Runs one operation on the first component of the given type on an object.
bool CallOperation(GameObject& target, const ComponentType& type, const ComponentType::Operation& op,
                   const Value& argument, std::string& error);

} // namespace eng
