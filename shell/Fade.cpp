#include "shell/Fade.h"

#include "platform/GameObject.h"
#include "platform/ui/UIImage.h"
#if __has_include("platform/anim/Animator.h")
#include "platform/anim/Animator.h"
#define CREST_HAVE_ANIMATOR 1
#endif

namespace game {

void FireTrigger(eng::GameObject* object, std::string_view trigger) {
    if (!object) return;
#ifdef CREST_HAVE_ANIMATOR
    if (auto* animator = object->GetComponent<eng::Animator>()) animator->SetTrigger(std::string(trigger));
#else
    (void)trigger;
#endif
}

void SetPicture(eng::GameObject* object, std::string_view picture) {
    if (!object) return;
    if (auto* image = object->GetComponent<eng::UIImage>()) image->sprite = std::string(picture);
}

} // namespace game
