#include "progression/RaceSky.h"

#include "core/SaveKeys.h"
#include "platform/Random.h"

namespace game {

void WriteRaceSky(core::SkyBoxSet sky, core::Weather weather, core::LevelTypeForPaticles ground,
                  core::SaveStore& prefs) {
    core::keys::SetRaceWeather(int(weather), prefs);
    core::keys::SetRaceGround(core::NameOf(ground), prefs);
    switch (sky) {
    case core::SkyBoxSet::Sunn: core::keys::SetRaceSky(0, prefs); break;
    case core::SkyBoxSet::Rain: core::keys::SetRaceSky(1, prefs); break;
    case core::SkyBoxSet::Random: {
        const int d = eng::Random::Instance().Range(0, 2);
        core::keys::SetRaceSky(d, prefs);
        core::keys::SetRaceWeather(d == 1 ? 1 : 0, prefs);
        core::keys::SetRaceGround(d == 1 ? "Gravi" : "Dirt", prefs);
        break;
    }
    }
}

} // namespace game
