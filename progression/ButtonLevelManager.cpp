#include "progression/ButtonLevelManager.h"

#include "garage/OptionalLinks.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

namespace {
eng::Component* AnimatorOf(eng::GameObject* button) {
    if (!button) return nullptr;
    for (const auto& c : button->components())
        if (c->type() && c->type()->name == "Animator") return c.get();
    return nullptr;
}
} // namespace

void ButtonLevelManager::ButtonPressed(eng::GameObject* curButton) {
    if (CurrentButton) {
        LastButton = CurrentButton;
        OptionalLinks::Call(AnimatorOf(LastButton), "SetTrigger", std::string("Deselected"));
    }
    CurrentButton = curButton;
    OptionalLinks::Call(AnimatorOf(CurrentButton), "SetTrigger", std::string("Selected"));
}

void ButtonLevelManager::DisableAllButton() {
    if (CurrentButton) OptionalLinks::Call(AnimatorOf(CurrentButton), "Rebind");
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
