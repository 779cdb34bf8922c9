#include "tutorial/TutorialHideTimer.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void TutorialHideTimer::Start() {
    if (BG) BG->SetActive(false);
    if (Timer) Timer->SetActive(false);
}

} // namespace game

using game::TutorialHideTimer;
CREST_COMPONENT(TutorialHideTimer) {
    t.Field("BG", &TutorialHideTimer::BG);
    t.Field("Timer", &TutorialHideTimer::Timer);
}
