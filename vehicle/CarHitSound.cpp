#include "vehicle/CarHitSound.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collision.h"

namespace game {

CarHitSound::Hits CarHitSound::For(float v, bool road) {
    if (road) return {false, false, v > kRoadBig};
    return {v > kSmall, v > kNormal, v > kBig};
}

void CarHitSound::Start() {
    if (!source) source = &gameObject().AddComponent<eng::SoundSource>();
}

void CarHitSound::OnCollisionEnter(const eng::Collision& collision) {
    if (!source) return;
    const bool road = collision.gameObject && collision.gameObject->tag == "Road";
    const Hits hits = For(collision.relativeSpeed, road);
    if (hits.small) source->PlayOneShot(SmallHit);
    if (hits.normal) source->PlayOneShot(NormalHit);
    if (hits.big) source->PlayOneShot(BigHit);
}

} // namespace game

using game::CarHitSound;
CREST_COMPONENT(CarHitSound) {
    t.Field("SmallHit", &CarHitSound::SmallHit);
    t.Field("NormalHit", &CarHitSound::NormalHit);
    t.Field("BigHit", &CarHitSound::BigHit);
}
