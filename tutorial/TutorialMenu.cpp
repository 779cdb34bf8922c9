#include "tutorial/TutorialMenu.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void TutorialMenu::Start() {
    if (tutorialScreen) tutorialScreen->SetActive(false);
}

void TutorialMenu::OpenTutorialScreen() {
    if (tutorialScreen && !core::keys::UpgradeHintClosed()) tutorialScreen->SetActive(true);
}

void TutorialMenu::CloseTutorialForever() {
    if (tutorialScreen) tutorialScreen->SetActive(false);
    core::keys::SetUpgradeHintClosed();
}

} // namespace game

using game::TutorialMenu;
CREST_COMPONENT(TutorialMenu) {
    t.Field("tutorialScreen", &TutorialMenu::tutorialScreen);
    t.Op("OpenTutorialScreen", &TutorialMenu::OpenTutorialScreen);
    t.Op("CloseTutorialForever", &TutorialMenu::CloseTutorialForever);
}
