#include "platform/Coroutine.h"

#include "platform/World.h"

namespace eng {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Scaled;
    h.promise().until = World::Current().time().time + double(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Realtime;
    h.promise().until = World::Current().time().realtimeSinceStartup + double(seconds);
}

} // namespace eng
