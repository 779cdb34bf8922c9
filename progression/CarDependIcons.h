#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace game {

// The one or two pictures of admitted cars that the level panel shows when a
// level asks for another car than the chosen one.
class CarDependIcons : public eng::Component {
public:
    std::vector<std::string> CarIcons; // pictures by car id
    eng::GameObject* CarIcon0 = nullptr;
    eng::GameObject* CarIcon1 = nullptr;

    void Start() override;
    void turnOffIcons();
    void UpdateIcons(int icon0, int icon1, bool twocars);

private:
    void ShowIcon(eng::GameObject* icon, int carId);
};

} // namespace game
