#include "world/ConfettiShoot.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {
void Show(eng::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

void ConfettiShoot::OnTriggerEnter(eng::Collider& other) {
    if (other.transform().root()->gameObject().tag == "Player") Shoot();
}

void ConfettiShoot::Shoot() {
    if (shotted) return;  // once per run, however often the car comes by
    shotted = true;
    elapsed_ = 0.0f;
    Show(Confetti1, true);
}

void ConfettiShoot::Update() {
    if (elapsed_ < 0.0f) return;
    elapsed_ += gameObject().world().time().deltaTime;
    const float t = elapsed_;
    // On: 1 at 0, 2 at delay, 3 at 2 delay; off: 1 at 2 delay + 6 s, then 2 and 3 a delay apart.
    const float off = 2.0f * delay + kShow;
    Show(Confetti2, t >= delay && t < off + delay);
    Show(Confetti3, t >= 2.0f * delay && t < off + 2.0f * delay);
    Show(Confetti1, t < off);
    if (t >= off + 2.0f * delay) elapsed_ = -1.0f;
}

} // namespace game

using game::ConfettiShoot;
CREST_COMPONENT(ConfettiShoot) {
    t.Field("Confetti1", &ConfettiShoot::Confetti1);
    t.Field("Confetti2", &ConfettiShoot::Confetti2);
    t.Field("Confetti3", &ConfettiShoot::Confetti3);
    t.Field("delay", &ConfettiShoot::delay);
    t.Field("shotted", &ConfettiShoot::shotted);
    t.Op("Shoot", &ConfettiShoot::Shoot);
}
