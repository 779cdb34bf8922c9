#include "vehicle/PedalFade.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "vehicle/DrivingAxes.h"

namespace game {

void PedalFade::Apply(const std::vector<eng::ObjectRef>& objects, bool shown, float hiddenAlpha) {
    for (const eng::ObjectRef& ref : objects) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        auto* group = o->GetComponent<eng::CanvasGroup>();
        if (!group) group = &o->AddComponent<eng::CanvasGroup>();
        group->alpha = shown ? 1.0f : hiddenAlpha;
    }
}

bool PedalFade::PointerInUse(const eng::World& world) {
    const auto* input = world.FindSystem<eng::Input>();
    return input && input->lastDevice() == eng::InputDevice::Pointer;
}

bool PedalFade::KeysDrive(const eng::World& world) {
    if (PointerInUse(world)) return false;
    return DrivingAxes::Read("Vertical") != 0.0f || DrivingAxes::Read("Horizontal") != 0.0f;
}

} // namespace game
