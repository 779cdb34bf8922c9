#include "platform/Value.h"

#include <charconv>
#include <cstdlib>

#include "platform/GameObject.h"

namespace eng {

bool ValueToBool(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
    if (auto* s = std::get_if<std::string>(&v)) {
        if (*s == "true" || *s == "1") return out = true, true;
        if (*s == "false" || *s == "0") return out = false, true;
    }
    return false;
}

bool ValueToInt(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    if (auto* f = std::get_if<float>(&v)) {
        if (float(int(*f)) != *f) return false;
        return out = int(*f), true;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc() && r.ptr == s->data() + s->size();
    }
    return false;
}

bool ValueToFloat(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = float(*i), true;
    if (auto* s = std::get_if<std::string>(&v)) {
        if (s->empty()) return false;
        char* end = nullptr;
        out = std::strtof(s->c_str(), &end);
        return end == s->c_str() + s->size();
    }
    return false;
}

bool ValueToString(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    if (std::holds_alternative<std::monostate>(v) || std::holds_alternative<GameObject*>(v)) return false;
    out = ValueText(v);
    return true;
}

std::string ValueText(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(GameObject* o) const { return o ? o->name : "null"; }
    };
    return std::visit(Visitor{}, v);
}

} // namespace eng
