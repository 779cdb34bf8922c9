#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {
class SplineFollower;
class SplinePath;
} // namespace eng

namespace game {

// The cup race's position strip: a bar from the start line to the finish with
// a dot for the player and one for each rival, so the player sees where every
// rival is even when its marker is far off screen. Shown only in cup races.
class OponentProgress : public eng::Component {
public:
    float Width = 300.0f;                      // canvas units from start to finish
    eng::GameObject* PlayerDot = nullptr;
    std::vector<eng::GameObject*> RivalDots;   // one per marker "OponentICO1".."3"

    void Start() override;
    void Update() override;

private:
    eng::SplinePath* path_ = nullptr;
    eng::GameObject* player_ = nullptr;
    std::vector<eng::SplineFollower*> rivals_;
    bool cup_ = false;
};

} // namespace game
