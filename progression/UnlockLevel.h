#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace eng {
class LocalizedText;
class UIImage;
} // namespace eng

namespace game {

// The open or closed state of one level or boss button of the map, read from
// the save store when the garage starts: a closed level cannot be pressed, a
// beaten boss shows its defeated picture, and a boss group whose missions are
// all done opens its boss level for the next garage start.
class UnlockLevel : public eng::Component {
public:
    static constexpr eng::Color kClosed{100, 100, 100, 255};
    static constexpr eng::Color kOpen{255, 255, 255, 255};

    int Level = 0;                        // the level whose key decides the button
    eng::LocalizedText* LeanText = nullptr;
    int LevelToUnlock = 0;
    bool Boss = false;
    int BossNum = 0;
    std::string BossImageDef;             // picture of a beaten boss
    int BossMisssionsNum = 0;             // size of the boss group
    int MissionsComplited = 0;
    int CarGroupToOpen = 0;
    eng::UIImage* ButtonSprite = nullptr; // the button's image; the object's own when not set
    bool last = false;                    // exactly one mission of the group is left
    eng::GameObject* LockIcon = nullptr;  // padlock shown on a closed button

    void Start() override;

    // The level button's press: no mission description, no cup, and the last
    // mission of a group marked as such in the carrier.
    void LastMissionSet();
    // Developer shortcut: the first boss group one mission short of done, and
    // that boss's reward items locked again.
    void activatelastmission();

private:
    void Tint(eng::Color color);
};

} // namespace game
