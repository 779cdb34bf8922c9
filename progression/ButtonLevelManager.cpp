#include "progression/ButtonLevelManager.h"

#include "platform/Reflect.h"
#include "platform/anim/Animator.h"

namespace game {

namespace {
eng::Animator* AnimatorOf(const eng::ObjectRef& button) {
    return button ? button->GetComponent<eng::Animator>() : nullptr;
}
} // namespace

void ButtonLevelManager::ButtonPressed(eng::GameObject* curButton) {
    if (CurrentButton) {
        LastButton = CurrentButton;
        if (eng::Animator* a = AnimatorOf(LastButton)) a->SetTrigger("Deselected");
    }
    CurrentButton = curButton;
    if (eng::Animator* a = AnimatorOf(CurrentButton)) a->SetTrigger("Selected");
}

void ButtonLevelManager::DisableAllButton() {
    if (eng::Animator* a = AnimatorOf(CurrentButton)) a->Rebind();
    CurrentButton = nullptr;
    LastButton = nullptr;
}

} // namespace game

using game::ButtonLevelManager;
CREST_COMPONENT(ButtonLevelManager) {
    t.Field("CurrentButton", &ButtonLevelManager::CurrentButton);
    t.Field("LastButton", &ButtonLevelManager::LastButton);
    t.Op("ButtonPressed", &ButtonLevelManager::ButtonPressed);
    t.Op("DisableAllButton", &ButtonLevelManager::DisableAllButton);
}
