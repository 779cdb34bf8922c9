#include "progression/ScaleOverTime.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "progression/DestrGatesCount.h"

namespace game {

void ScaleOverTime::Awake() {
    if (!dgc) dgc = gameObject().GetComponentInParent<DestrGatesCount>();
}

eng::Vec3 ScaleOverTime::Impulse(float d, eng::Random& random) {
    // Drawn one after the other so a seeded run throws the same pieces the same way.
    const float x = random.Range(std::min(5.0f * d, 10.0f * d), std::max(5.0f * d, 10.0f * d));
    const float y = float(random.Range(-5, 5));
    const float z = float(random.Range(-5, 5));
    return {x, y, z};
}

void ScaleOverTime::Update() {
    if (!addforce) {
        // A piece waits on the standing gate as a plain shape; its life starts when the break
        // turns it into a moving body.
        auto* body = gameObject().GetComponent<eng::Rigidbody>();
        if (!body || !body->enabled() || body->isKinematic) return;
        addforce = true;
        const eng::Vec3 kick = Impulse(dgc ? dgc->direction : 1.0f, eng::Random::Instance());
        const float mass = std::max(body->mass, 0.001f);
        body->SetVelocity(body->velocity() + kick * (1.0f / mass));
        return;
    }
    const float dt = gameObject().world().time().deltaTime;
    if (timer > 0.0f) {
        timer -= dt;
        return;
    }
    eng::Transform& t = transform();
    t.localScale = eng::Lerp(t.localScale, eng::Vec3{0.0f, 0.0f, 0.0f}, dt);
    if (t.localScale.x <= kGoneScale) gameObject().world().Destroy(gameObject());
}

} // namespace game

using game::ScaleOverTime;
CREST_COMPONENT(ScaleOverTime) {
    t.Field("dgc", &ScaleOverTime::dgc);
    t.Field("timer", &ScaleOverTime::timer);
    t.Field("addforce", &ScaleOverTime::addforce);
}
