#include "race/ResultMedal.h"

#include <string>

#include "core/Enums.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "race/EndOfGame.h"
#include "race/MedalArt.h"
#include "shell/Fade.h"

namespace game {

void ResultMedal::Start() {
    if (!EG) EG = gameObject().world().FindObjectOfType<EndOfGame>(true);
    if (shown_ < 0 && MedalImage) MedalImage->SetActive(false);
}

void ResultMedal::Update() {
    // The result screen shows before the run is graded; the medal follows once the reward is paid.
    if (!EG || !EG->Rewareded || EG->Medal == shown_) return;
    Show(EG->Medal);
}

void ResultMedal::Show(int medal) {
    shown_ = medal;
    const auto grade = core::NededMedal(medal < 0 || medal > 3 ? 0 : medal);
    if (MedalImage) {
        SetPicture(MedalImage, MedalArt::PictureOf(grade));
        MedalImage->SetActive(true);
        FireTrigger(MedalImage, "MedalShow");
    }
    if (MedalName) {
        MedalName->gameObject().SetActive(true);
        MedalName->SetPhrase("Medal" + std::string(core::NameOf(grade)));
    }
}

} // namespace game

using game::ResultMedal;
CREST_COMPONENT(ResultMedal) {
    t.Field("EG", &ResultMedal::EG);
    t.Field("MedalImage", &ResultMedal::MedalImage);
    t.Field("MedalName", &ResultMedal::MedalName);
}
