#include "race/PhraseLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "race/RaceLinks.h"

namespace game {

void PhraseLabel::Show(eng::GameObject* label, std::string_view phrase, std::string_view argument) {
    if (!label) return;
    if (eng::Component* localized = RaceLinks::On(label, "LocalizedText")) {
        RaceLinks::Set(localized, "phrase", std::string(phrase));
        RaceLinks::Set(localized, "arguments", nlohmann::json::array({std::string(argument)}));
        return;
    }
    // A plain label shows the phrase name, so a mis-built panel is easy to spot.
    if (auto* text = label->GetComponent<eng::Text>()) {
        std::string shown(phrase);
        if (!argument.empty()) shown += " " + std::string(argument);
        text->text = shown;
    }
}

} // namespace game
