#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// Marks the language button of the language in use: its `Lit` object (a
// bright rim behind the label) shows only while `Language` is the current
// one, so the settings window tells which of its language buttons is chosen.
class LanguageMark : public eng::Component {
public:
    std::string Language;
    eng::GameObject* Lit = nullptr;

    void Update() override;
};

} // namespace game
