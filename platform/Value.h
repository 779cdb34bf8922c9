#pragma once
#include <string>
#include <variant>

namespace eng {

class GameObject;

// An argument of an operation called from scene data or from the automation
// runner: nothing, a number, a word or an object.
using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

bool ValueToBool(const Value& v, bool& out);
bool ValueToInt(const Value& v, int& out);
bool ValueToFloat(const Value& v, float& out);
bool ValueToString(const Value& v, std::string& out);
std::string ValueText(const Value& v);

} // namespace eng
