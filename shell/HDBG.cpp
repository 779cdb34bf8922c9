#include "shell/HDBG.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void HDBG::Start() {
    // The track builds its backdrops when it wakes, after scene links are made.
    const eng::World& world = gameObject().world();
    if (!BG_HD) BG_HD = world.FindIncludingInactive("BackdropHD");
    if (!BG_SD) BG_SD = world.FindIncludingInactive("BackdropSD");
    OnOffBG();
}

void HDBG::OnOffBG() {
    const int detail = core::keys::BackdropDetail();
    if (detail != 0 && detail != 1) return;
    if (BG_HD) BG_HD->SetActive(detail == 0);
    if (BG_SD) BG_SD->SetActive(detail == 1);
}

} // namespace game

using game::HDBG;
CREST_COMPONENT(HDBG) {
    t.Field("BG_HD", &HDBG::BG_HD);
    t.Field("BG_SD", &HDBG::BG_SD);
    t.Op("OnOffBG", &HDBG::OnOffBG);
}
