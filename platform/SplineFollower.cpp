#include "platform/SplineFollower.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/SplinePath.h"
#include "platform/World.h"

namespace eng {

void SplineFollower::OnEnable() { Place(elapsed); }

float SplineFollower::Progress() const {
    // A pace of zero or less (a drawn time that is no time at all) is already there.
    if (timeScale <= 0.0f) return 1.0f;
    return std::clamp(elapsed / timeScale, 0.0f, 1.0f);
}

void SplineFollower::Place(float seconds) {
    elapsed = std::max(0.0f, seconds);
    if (path) transform().SetPosition(path->PointAt(Progress()) + offset);
}

void SplineFollower::Update() { Place(elapsed + gameObject().world().time().deltaTime); }

} // namespace eng

using eng::SplineFollower;
CREST_COMPONENT(SplineFollower) {
    t.Field("path", &SplineFollower::path);
    t.Field("timeScale", &SplineFollower::timeScale);
    t.Field("offset", &SplineFollower::offset);
    t.Field("elapsed", &SplineFollower::elapsed);
}
