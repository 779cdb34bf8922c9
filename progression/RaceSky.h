#pragma once
#include "core/Enums.h"

namespace core {
class SaveStore;
}

namespace game {

// What a map button hands the race scene about its sky: weather, ground kind
// and sky picture. A random sky draws once and decides all three, so the
// level and long-level buttons agree on what "random" means.
void WriteRaceSky(core::SkyBoxSet sky, core::Weather weather, core::LevelTypeForPaticles ground,
                  core::SaveStore& prefs);

} // namespace game
