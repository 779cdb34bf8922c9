#include "platform/ui/ValueEvent.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace eng {

void ValueBindings::Invoke(const Value& value) const {
    auto bindings = bindings_;  // an operation may rebuild the list it was called from
    for (auto& b : bindings) {
        GameObject* target = b.call.target.get();
        if (!target || !b.call.type || !b.call.operation) continue;
        std::string error;
        const Value& arg = b.takesValue ? value : b.call.argument;
        if (!CallOperation(*target, *b.call.type, *b.call.operation, arg, error))
            Log::Warning("event binding " + b.call.type->name + "." + b.call.operation->name + ": " + error);
    }
}

bool ReadValueBindings(const nlohmann::json& j, ValueBindings& out, LoadContext& ctx, std::string& err) {
    if (!j.is_array()) return detail::Fail(err, "a list of bindings", j);
    // Bindings without "arg" are read through the plain event reader with a
    // stand-in argument, then marked to receive the control's value.
    nlohmann::json plain = j;
    std::vector<bool> takesValue(j.size(), false);
    for (size_t i = 0; i < plain.size(); ++i) {
        auto& b = plain[i];
        if (b.is_object() && !b.contains("arg") && b.contains("component") && b.contains("op") &&
            b["component"].is_string() && b["op"].is_string()) {
            const ComponentType* type = Registry::Instance().Find(b["component"].get<std::string>());
            const ComponentType::Operation* op = type ? type->FindOperation(b["op"].get<std::string>()) : nullptr;
            if (op && op->arity == 1) {
                b["arg"] = 0;
                takesValue[i] = true;
            }
        }
    }
    Event ev;
    if (!FieldCodec<Event>::Read(plain, ev, ctx, err)) return false;
    ValueBindings result;
    for (size_t i = 0; i < ev.bindings().size(); ++i) {
        ValueBindings::Binding b{ev.bindings()[i], takesValue[i]};
        if (b.takesValue) b.call.argument = {};
        result.Add(std::move(b));
    }
    out = std::move(result);
    return true;
}

} // namespace eng
