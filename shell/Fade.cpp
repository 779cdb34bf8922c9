#include "shell/Fade.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UIImage.h"

namespace game {

void FireTrigger(eng::GameObject* object, std::string_view trigger) {
    if (!object) return;
    if (auto* animator = object->GetComponent<eng::Animator>()) animator->SetTrigger(std::string(trigger));
}

void SetPicture(eng::GameObject* object, std::string_view picture) {
    if (!object) return;
    if (auto* image = object->GetComponent<eng::UIImage>()) image->sprite = std::string(picture);
}

} // namespace game
