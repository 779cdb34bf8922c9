// How scene data becomes field values: the readers behind FieldCodec in
// Reflect.h, kept here so that only this file and the scene loader compile
// the JSON library.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/Reflect.h"

namespace eng {

namespace detail {
bool Fail(std::string& err, const char* expected, const nlohmann::json& j) {
    err = std::string("expected ") + expected + ", got " + j.dump();
    if (err.size() > 120) err = err.substr(0, 117) + "...";
    return false;
}

EnumValue ReadEnumValue(const nlohmann::json& j, int& number, std::string& name) {
    if (j.is_number_integer()) {
        number = j.get<int>();
        return EnumValue::Number;
    }
    if (j.is_string()) {
        name = j.get<std::string>();
        return EnumValue::Name;
    }
    return EnumValue::Neither;
}

bool ReadList(const nlohmann::json& j, std::string& err, size_t& size,
              const std::function<bool(size_t, const nlohmann::json&)>& item) {
    if (!j.is_array()) return Fail(err, "a list", j);
    size = j.size();
    for (size_t i = 0; i < j.size(); ++i)
        if (!item(i, j[i])) return false;
    return true;
}

bool ReadMembers(const nlohmann::json& j, std::string& err,
                 const std::function<bool(const std::string&, const nlohmann::json&)>& member) {
    if (!j.is_object()) return Fail(err, "an object", j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!member(it.key(), it.value())) return false;
    return true;
}
} // namespace detail

bool FieldCodec<int>::Read(const nlohmann::json& j, int& out, LoadContext&, std::string& err) {
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return detail::Fail(err, "a 32-bit integer", j);
        return out = int(v), true;
    }
    if (j.is_boolean()) return out = j.get<bool>() ? 1 : 0, true;
    return detail::Fail(err, "an integer", j);
}

bool FieldCodec<float>::Read(const nlohmann::json& j, float& out, LoadContext&, std::string& err) {
    if (!j.is_number()) return detail::Fail(err, "a number", j);
    return out = j.get<float>(), true;
}

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, LoadContext&, std::string& err) {
    if (j.is_boolean()) return out = j.get<bool>(), true;
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) return out = j.get<int>() == 1, true;
    return detail::Fail(err, "true or false", j);
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err) {
    if (!j.is_string()) return detail::Fail(err, "a string", j);
    return out = j.get<std::string>(), true;
}

bool FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& err) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return detail::Fail(err, "[x, y]", j);
    return out = {j[0].get<float>(), j[1].get<float>()}, true;
}

bool FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& err) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return detail::Fail(err, "[x, y, z]", j);
    return out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}, true;
}

bool FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, std::string& err) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return detail::Fail(err, "a template name", j);
    out.name = j.get<std::string>();
    if (ctx.templateExists && !ctx.templateExists(out.name)) {
        err = "no template named '" + out.name + "'";
        return false;
    }
    return true;
}

bool FieldCodec<GameObject*>::Read(const nlohmann::json& j, GameObject*& out, LoadContext& ctx, std::string& err) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return detail::Fail(err, "an object name", j);
    out = ctx.resolve(j.get<std::string>());
    if (!out) {
        err = "no object named '" + j.get<std::string>() + "'";
        return false;
    }
    return true;
}

bool FieldCodec<ObjectRef>::Read(const nlohmann::json& j, ObjectRef& out, LoadContext& ctx, std::string& err) {
    GameObject* o = nullptr;
    if (!FieldCodec<GameObject*>::Read(j, o, ctx, err)) return false;
    out = o;
    return true;
}

} // namespace eng
