#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && live_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || object_->staged_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->world().EnableComponent(*this);
    else
        object_->world().DisableComponent(*this);
}

void Component::StartCoroutine(Routine routine) { object_->world().StartRoutine(*this, std::move(routine)); }

void Component::StopAllCoroutines() { object_->world().StopRoutines(*this); }

} // namespace eng
