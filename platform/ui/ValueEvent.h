#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Reflect.h"

namespace eng {

// The bindings of an event list whose control hands a value to them (a
// slider's value, a toggle's state, a text field's text). Same data as an
// Event; a binding of a one-argument operation without "arg" receives the
// control's value, one with "arg" receives its own.
class ValueBindings {
public:
    struct Binding {
        Event::Binding call;
        bool takesValue = false;
    };
    void Invoke(const Value& value) const;
    void Add(Binding b) { bindings_.push_back(std::move(b)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty(); }

private:
    std::vector<Binding> bindings_;
};

template <class T>
class ValueEvent {
public:
    void Invoke(const T& value) const {
        bindings.Invoke(Value(value));
        auto listeners = listeners_;  // a listener may add or clear listeners
        for (auto& l : listeners) l(value);
    }
    void AddListener(std::function<void(const T&)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

    ValueBindings bindings;

private:
    std::vector<std::function<void(const T&)>> listeners_;
};

bool ReadValueBindings(const nlohmann::json& j, ValueBindings& out, LoadContext& ctx, std::string& err);

template <class T>
struct FieldCodec<ValueEvent<T>> {
    static bool Read(const nlohmann::json& j, ValueEvent<T>& out, LoadContext& ctx, std::string& err) {
        return ReadValueBindings(j, out.bindings, ctx, err);
    }
};

} // namespace eng
