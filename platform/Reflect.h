#pragma once
// What a component's source file includes to describe itself to the engine:
//
//   CREST_COMPONENT(CameraFollow) {
//       t.Field("Speed", &CameraFollow::Speed);
//       t.Op("TargetChange", &CameraFollow::TargetChange);
//   }
//
// Fields are set from scene data before Awake; operations are what buttons and
// event lists call.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Value.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {

// Everything a field reader needs while a scene or template file is read.
struct LoadContext {
    std::string file;
    std::function<GameObject*(std::string_view)> resolve; // by name: the file's objects first
    std::function<bool(std::string_view)> templateExists;
};

// The name of a template file under data/templates, checked when read.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

template <class T, class = void>
struct FieldCodec; // specialised below for every type a field may have

namespace detail {
inline bool Fail(std::string& err, const char* expected, const nlohmann::json& j) {
    err = std::string("expected ") + expected + ", got " + j.dump();
    if (err.size() > 120) err = err.substr(0, 117) + "...";
    return false;
}
} // namespace detail

template <>
struct FieldCodec<int> {
    static bool Read(const nlohmann::json& j, int& out, LoadContext&, std::string& err) {
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) return detail::Fail(err, "a 32-bit integer", j);
            return out = int(v), true;
        }
        if (j.is_boolean()) return out = j.get<bool>() ? 1 : 0, true;
        return detail::Fail(err, "an integer", j);
    }
};
template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, LoadContext&, std::string& err) {
        if (!j.is_number()) return detail::Fail(err, "a number", j);
        return out = j.get<float>(), true;
    }
};
template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, LoadContext&, std::string& err) {
        if (j.is_boolean()) return out = j.get<bool>(), true;
        if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) return out = j.get<int>() == 1, true;
        return detail::Fail(err, "true or false", j);
    }
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err) {
        if (!j.is_string()) return detail::Fail(err, "a string", j);
        return out = j.get<std::string>(), true;
    }
};
template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& err) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return detail::Fail(err, "[x, y]", j);
        return out = {j[0].get<float>(), j[1].get<float>()}, true;
    }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& err) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return detail::Fail(err, "[x, y, z]", j);
        return out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}, true;
    }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, LoadContext&, std::string& err);
};
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, std::string& err) {
        if (j.is_null()) return out = {}, true;
        if (!j.is_string()) return detail::Fail(err, "a template name", j);
        out.name = j.get<std::string>();
        if (ctx.templateExists && !ctx.templateExists(out.name)) {
            err = "no template named '" + out.name + "'";
            return false;
        }
        return true;
    }
};
template <>
struct FieldCodec<GameObject*> {
    static bool Read(const nlohmann::json& j, GameObject*& out, LoadContext& ctx, std::string& err) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return detail::Fail(err, "an object name", j);
        out = ctx.resolve(j.get<std::string>());
        if (!out) {
            err = "no object named '" + j.get<std::string>() + "'";
            return false;
        }
        return true;
    }
};
template <>
struct FieldCodec<ObjectRef> {
    static bool Read(const nlohmann::json& j, ObjectRef& out, LoadContext& ctx, std::string& err) {
        GameObject* o = nullptr;
        if (!FieldCodec<GameObject*>::Read(j, o, ctx, err)) return false;
        out = o;
        return true;
    }
};
// A link to a component: the name of the object that carries it.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const nlohmann::json& j, T*& out, LoadContext& ctx, std::string& err) {
        GameObject* o = nullptr;
        if (!FieldCodec<GameObject*>::Read(j, o, ctx, err)) return false;
        if (!o) return out = nullptr, true;
        out = o->GetComponent<T>();
        if (!out) {
            err = "object '" + o->name + "' lacks the linked component";
            return false;
        }
        return true;
    }
};
// Enumerations: by value name, through a FromName(string_view, E&) found by ADL,
// or by number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, LoadContext&, std::string& err) {
        if (j.is_number_integer()) return out = E(j.get<int>()), true;
        if (j.is_string() && FromName(j.get<std::string>(), out)) return true;
        return detail::Fail(err, "a value name", j);
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) return detail::Fail(err, "a list", j);
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], items[i], ctx, err)) {
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
};
template <>
struct FieldCodec<Event> {
    static bool Read(const nlohmann::json& j, Event& out, LoadContext& ctx, std::string& err);
};

// Plain records in scene data (a catalogue entry, an upgrade range): a struct
// with `static void Describe(eng::RecordBuilder<T>& r) { r.Field("name", &T::name); }`
// is read from a JSON object field by field.
template <class T>
class RecordBuilder {
public:
    using Reader = std::function<bool(T&, const nlohmann::json&, LoadContext&, std::string&)>;
    template <class F>
    RecordBuilder& Field(const char* name, F T::*member) {
        fields.push_back({name, [member](T& rec, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
                              return FieldCodec<F>::Read(j, rec.*member, ctx, err);
                          }});
        return *this;
    }
    std::vector<std::pair<std::string, Reader>> fields;
};

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::Describe(std::declval<RecordBuilder<T>&>()))>> : std::true_type {};

template <class T>
struct FieldCodec<T, std::enable_if_t<IsRecord<T>::value>> {
    static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx, std::string& err) {
        static const RecordBuilder<T> described = [] {
            RecordBuilder<T> b;
            T::Describe(b);
            return b;
        }();
        if (!j.is_object()) return detail::Fail(err, "an object", j);
        T rec = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const typename RecordBuilder<T>::Reader* reader = nullptr;
            for (auto& f : described.fields)
                if (f.first == it.key()) reader = &f.second;
            if (!reader) {
                err = "." + it.key() + ": unknown field";
                return false;
            }
            if (!(*reader)(rec, it.value(), ctx, err)) {
                err = "." + it.key() + ": " + err;
                return false;
            }
        }
        out = std::move(rec);
        return true;
    }
};

// Converts an operation argument to the parameter type of the bound method.
template <class A>
bool ArgFrom(const Value& v, A& out);
template <>
inline bool ArgFrom<int>(const Value& v, int& out) { return ValueToInt(v, out); }
template <>
inline bool ArgFrom<float>(const Value& v, float& out) { return ValueToFloat(v, out); }
template <>
inline bool ArgFrom<bool>(const Value& v, bool& out) { return ValueToBool(v, out); }
template <>
inline bool ArgFrom<std::string>(const Value& v, std::string& out) { return ValueToString(v, out); }
template <>
bool ArgFrom<GameObject*>(const Value& v, GameObject*& out);

// Reaching a component by its registered names, for callers that do not include
// its header (or whose partner may be missing): false when there is no such
// operation or field, or it refused the value (logged).
bool CallByName(Component* component, std::string_view operation, const Value& argument = {});
bool SetByName(Component* component, std::string_view field, const nlohmann::json& value);

// Describes component type T to the registry.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // Members of a base class of T count too (shared fields of a family of components).
    template <class F, class B>
    TypeBuilder& Field(const char* name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the component or a base of it");
        type_.fields.push_back({name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                               std::string& err) {
                                    return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx, err);
                                }});
        return *this;
    }

    template <class R, class B>
    TypeBuilder& Op(const char* name, R (B::*method)()) {
        static_assert(std::is_base_of_v<B, T>, "the operation must belong to the component or a base of it");
        type_.operations.push_back({name, 0, [method](Component& c, const Value&, std::string&) {
                                        (static_cast<T&>(c).*method)();
                                        return true;
                                    }});
        return *this;
    }
    template <class R, class B, class A>
    TypeBuilder& Op(const char* name, R (B::*method)(A)) {
        static_assert(std::is_base_of_v<B, T>, "the operation must belong to the component or a base of it");
        using Arg = std::remove_cvref_t<A>;
        type_.operations.push_back({name, 1, [method](Component& c, const Value& v, std::string& err) {
                                        Arg a{};
                                        if (!ArgFrom<Arg>(v, a)) {
                                            err = "bad argument '" + ValueText(v) + "'";
                                            return false;
                                        }
                                        (static_cast<T&>(c).*method)(a);
                                        return true;
                                    }});
        return *this;
    }

private:
    ComponentType& type_;
};

} // namespace eng

#define CREST_COMPONENT(Type)                                                                       \
    static void CrestDescribe_##Type(::eng::TypeBuilder<Type>& t);                                  \
    [[maybe_unused]] static const bool CrestRegistered_##Type = [] {                                \
        ::eng::TypeBuilder<Type> builder(::eng::Registry::Instance().Add(                            \
            #Type, typeid(Type), [] { return std::unique_ptr<::eng::Component>(new Type()); }));    \
        CrestDescribe_##Type(builder);                                                              \
        return true;                                                                                \
    }();                                                                                            \
    static void CrestDescribe_##Type([[maybe_unused]] ::eng::TypeBuilder<Type>& t)
