#include "progression/FastLevelSelectImg.h"

#include "platform/Reflect.h"
#include "platform/ui/UIRect.h"
#include "progression/MapNavigation.h"

namespace game {

void FastLevelSelectImg::Update() {
    if (!MN || !MN->MapContent) return;
    float x = MN->MapContent->transform().localPosition.x;
    bool lit;
    if (x > min && x < max)
        lit = true;
    else if (x > max || x < min)
        lit = false;
    else
        return; // exactly on a bound: the tab keeps its look
    if (selected) selected->SetActive(lit);
    if (selectedNo) selectedNo->SetActive(!lit);
}

} // namespace game

using game::FastLevelSelectImg;
CREST_COMPONENT(FastLevelSelectImg) {
    t.Field("MN", &FastLevelSelectImg::MN);
    t.Field("min", &FastLevelSelectImg::min);
    t.Field("max", &FastLevelSelectImg::max);
    t.Field("selected", &FastLevelSelectImg::selected);
    t.Field("selectedNo", &FastLevelSelectImg::selectedNo);
}
