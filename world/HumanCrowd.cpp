#include "world/HumanCrowd.h"

#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"

namespace game {

const char* HumanCrowd::GestureFor(int n) {
    if (n <= 10) return "Chears";
    if (n <= 20) return "Claping";
    if (n <= 30) return "Yell";
    if (n <= 40) return "ClapHigh";
    if (n <= 50) return "HandForward";
    if (n <= 60) return "Wave";
    return "HappyHand";
}

void HumanCrowd::Start() {
    if (!Anim) Anim = gameObject().GetComponentInChildren<eng::Animator>(true);
    timer = float(eng::Random::Instance().Range(0, 5));
    startTimer = true;
}

void HumanCrowd::LateUpdate() {
    const float dt = gameObject().world().time().deltaTime;
    if (clapLeft_ > 0.0f) {
        clapLeft_ -= dt;
        if (clapLeft_ <= 0.0f) {
            if (Anim) Anim->SetBool("Claping", false);
            timer = float(eng::Random::Instance().Range(5, 15));
            startTimer = true;
        }
        return;
    }
    if (!startTimer) return;
    timer -= dt;
    if (timer > 0.0f) return;
    startTimer = false;
    PlayAnim = eng::Random::Instance().Range(0, 70);
    Gesture();
}

void HumanCrowd::Gesture() {
    const char* gesture = GestureFor(PlayAnim);
    if (PlayAnim >= 11 && PlayAnim <= 20) {
        if (Anim) Anim->SetBool("Claping", true);
        clapLeft_ = kClapSeconds;
        return;
    }
    if (Anim) Anim->SetTrigger(gesture);
    timer = float(eng::Random::Instance().Range(5, 15));
    startTimer = true;
}

} // namespace game

using game::HumanCrowd;
CREST_COMPONENT(HumanCrowd) {
    t.Field("timer", &HumanCrowd::timer);
    t.Field("PlayAnim", &HumanCrowd::PlayAnim);
    t.Field("startTimer", &HumanCrowd::startTimer);
    t.Field("Anim", &HumanCrowd::Anim);
}
