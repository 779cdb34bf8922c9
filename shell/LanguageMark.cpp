#include "shell/LanguageMark.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/i18n/Localization.h"

namespace game {

// Checked every frame rather than on the button's press: the language also
// changes from the first start and from the other button.
void LanguageMark::Update() {
    if (!Lit) return;
    const bool on = eng::Localization::Instance().currentLanguage() == Language;
    if (Lit->activeSelf() != on) Lit->SetActive(on);
}

} // namespace game

using game::LanguageMark;
CREST_COMPONENT(LanguageMark) {
    t.Field("Language", &LanguageMark::Language);
    t.Field("Lit", &LanguageMark::Lit);
}
