#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace eng {
class UIImage;
class LocalizedText;
class Text;
} // namespace eng

namespace game {

// What one upgrade kind means for the car on show, so that the panel reads at
// a glance: the level as a bar of ten segments and what the next level changes
// on this car's own ranges ("Top speed 95 → 100 km/h"). The garage refreshes
// it with the price labels.
class UpgradeInfo : public eng::Component {
public:
    int Kind = 0;                           // 0 engine, 1 acceleration, 2 suspension, 3 wheels
    std::vector<eng::UIImage*> Segments;    // the bar, lowest level first
    eng::LocalizedText* Effect = nullptr;
    eng::LocalizedText* LevelStep = nullptr; // "Level 3 → 4" in a buy window
    eng::Text* Price = nullptr;              // the next level's price in a buy window
    eng::Color FilledColor = eng::Color(255, 176, 46, 255);
    eng::Color NextColor = eng::Color(255, 176, 46, 110);
    eng::Color EmptyColor = eng::Color(255, 255, 255, 40);

    void Refresh(int carId);
};

} // namespace game
