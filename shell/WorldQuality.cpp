#include "shell/WorldQuality.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void WorldQuality::Start() {
    HighDetails = gameObject().world().Find("HighDetails");
    if (!HighDetails) return;
    const int detail = core::keys::WorldDetail();
    if (detail == 0) HighDetails->SetActive(true);
    else if (detail == 1) HighDetails->SetActive(false);
}

} // namespace game

using game::WorldQuality;
CREST_COMPONENT(WorldQuality) { t.Field("HighDetails", &WorldQuality::HighDetails); }
