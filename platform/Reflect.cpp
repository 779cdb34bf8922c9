#include "platform/Reflect.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/World.h"

namespace eng {

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext&, std::string& err) {
    if (j.is_string()) {
        if (Color::Parse(j.get<std::string>(), out)) return true;
        return detail::Fail(err, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        int c[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255)
                return detail::Fail(err, "colour channels 0-255", j);
            c[i] = j[i].get<int>();
        }
        out = Color(std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3]));
        return true;
    }
    return detail::Fail(err, "a colour", j);
}

bool FieldCodec<Event>::Read(const nlohmann::json& j, Event& out, LoadContext& ctx, std::string& err) {
    if (!j.is_array()) return detail::Fail(err, "a list of bindings", j);
    Event ev;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& b = j[i];
        std::string where = "[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("op") ||
            !b["target"].is_string() || !b["component"].is_string() || !b["op"].is_string()) {
            err = where + ": a binding needs \"target\", \"component\" and \"op\"";
            return false;
        }
        Event::Binding binding;
        GameObject* target = ctx.resolve(b["target"].get<std::string>());
        if (!target) {
            err = where + ": no object named '" + b["target"].get<std::string>() + "'";
            return false;
        }
        binding.target = target;
        binding.type = Registry::Instance().Find(b["component"].get<std::string>());
        if (!binding.type) {
            err = where + ": unknown component '" + b["component"].get<std::string>() + "'";
            return false;
        }
        binding.operation = binding.type->FindOperation(b["op"].get<std::string>());
        if (!binding.operation) {
            err = where + ": " + binding.type->name + " has no operation '" + b["op"].get<std::string>() + "'";
            return false;
        }
        if (b.contains("arg")) {
            const auto& a = b["arg"];
            if (a.is_boolean()) binding.argument = a.get<bool>();
            else if (a.is_number_integer()) binding.argument = a.get<int>();
            else if (a.is_number()) binding.argument = a.get<float>();
            else if (a.is_string()) binding.argument = a.get<std::string>();
            else {
                err = where + ": an argument is a number, a word or true/false";
                return false;
            }
        }
        if (binding.operation->arity == 1 && std::holds_alternative<std::monostate>(binding.argument)) {
            err = where + ": " + binding.type->name + "." + binding.operation->name + " needs an \"arg\"";
            return false;
        }
        ev.AddBinding(std::move(binding));
    }
    out = std::move(ev);
    return true;
}

bool CallByName(Component* component, std::string_view operation, const Value& argument) {
    if (!component || !component->type()) return false;
    const ComponentType::Operation* op = component->type()->FindOperation(operation);
    if (!op) return false;
    std::string error;
    if (!op->call(*component, argument, error)) {
        Log::Warning(component->type()->name + "." + std::string(operation) + ": " + error);
        return false;
    }
    return true;
}

bool SetByName(Component* component, std::string_view field, const nlohmann::json& value) {
    if (!component || !component->type()) return false;
    const ComponentType::Field* f = component->type()->FindField(field);
    if (!f) return false;
    LoadContext context;
    context.file = "code";
    context.resolve = [](std::string_view) -> GameObject* { return nullptr; };
    std::string error;
    if (!FitsFloat(value, error) || (f->limits && !WithinLimits(value, *f->limits, error)) ||
        !f->set(*component, value, context, error)) {
        Log::Warning(component->type()->name + "." + std::string(field) + ": " + error);
        return false;
    }
    return true;
}

template <>
bool ArgFrom<GameObject*>(const Value& v, GameObject*& out) {
    if (auto* o = std::get_if<GameObject*>(&v)) return out = *o, true;
    if (auto* s = std::get_if<std::string>(&v)) {
        out = World::Current().Find(*s);
        return out != nullptr;
    }
    return false;
}

} // namespace eng
