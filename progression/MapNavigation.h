#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {
class LocalizedText;
class UIRect;
class World;
}

namespace game {

class MissionsManager;

// The level map on "_Scripts": the selection board that level, mission, cup
// and long-level buttons write the chosen race into and the race button reads.
// It scrolls the map to the chosen level, shows the boss panels and greys out
// the race button when no race may start.
class MapNavigation : public eng::Component {
public:
    static constexpr float kArriveDistance = 5.0f; // content units from the target
    static constexpr float kScrollRate = 5.0f;     // interpolation factor per second

    std::vector<eng::GameObject*> BossPanel;
    eng::UIRect* MapContent = nullptr;
    eng::GameObject* Scroll = nullptr;              // holds the scroll view
    eng::LocalizedText* DescritionText = nullptr;      // "Description"
    eng::LocalizedText* DescritionTextArgs = nullptr;  // "Description_Arg"
    float nTime = 0.0f;
    eng::UIRect* MapCoord = nullptr;                // the marker
    int LevelID = 0;                                // the scene is LevelName + LevelID
    std::string LevelName;
    static constexpr int kLongLevelId = 20;         // a world's long level, "<World>20"
    eng::GameObject* LDB = nullptr;
    bool Move = false;
    eng::Vec2 Dist;
    int LevelPoint = 0;
    float xPos = 0.0f;
    float xPosMin = 0.0f;
    float xPosMax = 0.0f;
    MissionsManager* MM = nullptr;

    void Start() override;
    void Update() override;

    void NameLevel(std::string LevelN);
    void SetCurrentLevel(int LevelID);
    void SetNextOpenLevel(int NextLevelID);
    void NumLevel(int Level);
    void MoveCamera();
    void StopCamera();
    void MoveToLevelTransform(eng::GameObject* NextLevelTransform);
    void OpenBossPanel(int PanelID);
    void CloseBossPanel();
    void DisableRaceButton();

    // The race button (tagged "StartRace"): interactable and green, or not and grey.
    static void SetRaceButton(const eng::World& world, bool enabled);

    // The farthest the content's centre may sit from the viewport's centre so
    // that the map still covers the viewport (its sizes as of the last
    // layout); negative while unknown.
    float ContentReach() const;

private:
    void SetDragging(bool on);
};

} // namespace game
