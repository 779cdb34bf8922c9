#pragma once
#include <string_view>

#include "platform/Component.h"

namespace eng {
class Button;
class Text;
} // namespace eng

namespace game {

class DecalBase;
class NavigationS;

enum class visualType { VinilTop = 0, VinilSide = 1, Rims = 2 };
bool FromName(std::string_view name, visualType& out);

// The state of one vinyl or rim item button: its bonus and price labels, and
// whether the item is unlocked for the car on show (by a reward case, or as a
// boss reward). A locked button cannot be pressed and its lock says where the
// item comes from.
class VisualLock : public eng::Component {
public:
    bool BossReward = false;
    int BossNum = 0;
    visualType Type = visualType::VinilTop;
    int ItemID = 0;
    eng::Button* ButtonV = nullptr;
    eng::GameObject* LockImage = nullptr;
    eng::Text* Bonus = nullptr;
    eng::Text* Price = nullptr;
    DecalBase* DecB = nullptr;
    NavigationS* NS = nullptr;

    void Awake() override;
    void IconsUpdate();

    // Every item button of the running scene.
    static void UpdateAll();
};

} // namespace game
