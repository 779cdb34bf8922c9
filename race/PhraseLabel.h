#pragma once
#include <string_view>

namespace eng {
class GameObject;
}

namespace game {

// Puts a named phrase, with an optional argument {0}, on a label of the user
// interface through its localised-text component.
class PhraseLabel {
public:
    static void Show(eng::GameObject* label, std::string_view phrase, std::string_view argument = {});
};

} // namespace game
