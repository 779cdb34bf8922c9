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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Event.h"
#include "platform/FieldLimits.h"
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

// The codecs' reading of scene data lives in FieldCodecs.cpp, so that a
// component's source needs only the JSON declarations.

// Positions, sizes and point lists are checked against kCoordinates unless
// their field says otherwise.
template <class T>
struct IsCoordinateField : std::bool_constant<std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>> {};
template <class T>
struct IsCoordinateField<std::vector<T>> : IsCoordinateField<T> {};
template <class T>
std::optional<FieldLimits> DefaultLimits() {
    if constexpr (IsCoordinateField<T>::value) return kCoordinates;
    else return std::nullopt;
}

namespace detail {
bool Fail(std::string& err, const char* expected, const nlohmann::json& j);
// An enumeration value: a number, or a value name for FromName.
enum class EnumValue { Number, Name, Neither };
EnumValue ReadEnumValue(const nlohmann::json& j, int& number, std::string& name);
// A list: sets `size`, then reads the items in order, stopping at the first
// that fails; false (with err set) when j is no list.
bool ReadList(const nlohmann::json& j, std::string& err, size_t& size,
              const std::function<bool(size_t, const nlohmann::json&)>& item);
// An object: its members in order, stopping at the first that fails; false
// (with err set) when j is no object.
bool ReadMembers(const nlohmann::json& j, std::string& err,
                 const std::function<bool(const std::string&, const nlohmann::json&)>& member);
} // namespace detail

#define CREST_FIELD_CODEC(Type)                                                                    \
    template <>                                                                                     \
    struct FieldCodec<Type> {                                                                       \
        static bool Read(const nlohmann::json& j, Type& out, LoadContext& ctx, std::string& err);  \
    }
CREST_FIELD_CODEC(int);
CREST_FIELD_CODEC(float);
CREST_FIELD_CODEC(bool);
CREST_FIELD_CODEC(std::string);
CREST_FIELD_CODEC(Vec2);
CREST_FIELD_CODEC(Vec3);
CREST_FIELD_CODEC(Color);
CREST_FIELD_CODEC(TemplateRef);
CREST_FIELD_CODEC(GameObject*);
CREST_FIELD_CODEC(ObjectRef);
CREST_FIELD_CODEC(Event);
#undef CREST_FIELD_CODEC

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
        int number = 0;
        std::string name;
        switch (detail::ReadEnumValue(j, number, name)) {
        case detail::EnumValue::Number: return out = E(number), true;
        case detail::EnumValue::Name:
            if (FromName(name, out)) return true;
            break;
        case detail::EnumValue::Neither: break;
        }
        return detail::Fail(err, "a value name", j);
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        std::vector<T> items;
        size_t size = 0;
        const bool read = detail::ReadList(j, err, size, [&](size_t i, const nlohmann::json& item) {
            if (items.size() != size) items.resize(size);
            if (FieldCodec<T>::Read(item, items[i], ctx, err)) return true;
            err = "[" + std::to_string(i) + "]: " + err;
            return false;
        });
        if (!read) return false;
        items.resize(size);
        out = std::move(items);
        return true;
    }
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
        return Field(name, member, DefaultLimits<F>());
    }
    // A count or size with the range scene data may give it.
    template <class F>
    RecordBuilder& Field(const char* name, F T::*member, std::optional<FieldLimits> limits) {
        fields.push_back({name, [member, limits](T& rec, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
                              if (limits && !WithinLimits(j, *limits, err)) return false;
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
        T rec = out;
        const bool read = detail::ReadMembers(j, err, [&](const std::string& key, const nlohmann::json& value) {
            const typename RecordBuilder<T>::Reader* reader = nullptr;
            for (auto& f : described.fields)
                if (f.first == key) reader = &f.second;
            if (!reader) {
                err = "." + key + ": unknown field";
                return false;
            }
            if (!(*reader)(rec, value, ctx, err)) {
                err = "." + key + ": " + err;
                return false;
            }
            return true;
        });
        if (!read) return false;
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
        return Field(name, member, DefaultLimits<F>());
    }
    // A count, density or position with the range scene data may give it:
    //   t.Field("PropDensity", &TrackBuilder::PropDensity, eng::FieldLimits{0, 8});
    template <class F, class B>
    TypeBuilder& Field(const char* name, F B::*member, std::optional<FieldLimits> limits) {
        static_assert(std::is_base_of_v<B, T>, "the field must belong to the component or a base of it");
        type_.fields.push_back({name,
                                [member](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
                                    return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx, err);
                                },
                                limits});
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
