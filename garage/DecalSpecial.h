#pragma once
#include <vector>

#include "platform/Component.h"

namespace game {

// The special side decals of a car model: extra objects of which one shows,
// entry 0 being what goes with an ordinary side vinyl. The choice is saved per
// car list position with the side vinyl; the garage instance previews others.
class DecalSpecial : public eng::Component {
public:
    bool inMenu = false;                     // the garage's showroom car; found on start
    std::vector<eng::GameObject*> SpecialDecal;
    int SpecDecNum = 0;
    int CurrentCar = 0;

    void Start() override;
    // Shows entry `sdn` and hides the others; a number outside the list hides them all.
    void CheckSpecialDecal(int sdn);

    // The special decal component of the running scene's car, if any.
    static DecalSpecial* Find();
};

} // namespace game
