#pragma once
#include "core/Enums.h"
#include "platform/math/Color.h"

namespace game {

// The colours that give each world its own look: sky, the three backdrop
// layers, the ground, the road band and the props. Tracks, backdrops and the
// loading pictures all draw from here, so a world looks the same everywhere.
struct WorldLook {
    eng::Color skyTop, skyBottom, sun;
    eng::Color farHills, midHills, nearHills;
    eng::Color ground, groundDark, road, roadEdge;
    eng::Color prop, propAccent;
    // Palms: desert oases; Firs: snow-laden forest; Streets: the city at night;
    // Crystals: the cave, under a rock ceiling.
    enum class Props { Trees, Cranes, Mesas, Rocks, Palms, Firs, Streets, Crystals, None } props = Props::None;
    // The ground beside the road (grass, concrete, sand) and the mud patches on it.
    eng::Color verge{88, 150, 62}, mud{70, 52, 34};

    static const WorldLook& For(core::levelNames world);
};

} // namespace game
