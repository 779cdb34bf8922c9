#include "shell/Localisation.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Text.h"

namespace game {

int Localisation::LocFor(const std::string& language) {
    if (language.empty() || language == "English") return 0;
    if (language == "Russian") return 1;
    return -1;
}

void Localisation::Show() {
    // The stored name, not its integer reading: `Localis` holds a string.
    CurrentLoc = LocFor(core::keys::Language());
    version_ = eng::Localization::Instance().version();
    if (!text) text = gameObject().GetComponent<eng::Text>();
    if (!text) return;
    if (CurrentLoc == 0) text->text = EN;
    else if (CurrentLoc == 1) text->text = RU;
}

void Localisation::Start() { Show(); }

void Localisation::Update() {
    // The options store the language and make it current together.
    if (eng::Localization::Instance().version() != version_) Show();
}

} // namespace game

using game::Localisation;
CREST_COMPONENT(Localisation) {
    t.Field("text", &Localisation::text);
    t.Field("RU", &Localisation::RU);
    t.Field("EN", &Localisation::EN);
    t.Field("CurrentLoc", &Localisation::CurrentLoc);
}
