#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progression/CupLevel.h"

namespace game {

// The championship in progress: the races of the chosen cup, the opponents'
// names and everyone's points. One instance lives from the garage through every
// race scene of a cup; a copy that a reloaded garage brings removes itself.
class CupManager : public eng::Component {
public:
    std::vector<std::string> OponentNamesBase;  // phrase names of the ordinary cups' rivals
    std::vector<std::string> BossNames;         // phrase names of the bosses, by boss number
    std::vector<std::string> OponentNames;      // the pool while names are drawn
    bool CupOn = false;
    bool BossCup = false;
    int LevelToUnlock = 0;
    int CarGrToUnlock = 0;
    std::vector<float> BossLevelTime;
    int NextLevel = 0;  // index in cupLevels of the race the next-race button starts
    int Reward = 0;
    int CarReward1 = 0;
    int CarReward2 = 0;
    std::vector<std::string> CarSprites;  // car pictures by car id, for the boss window
    int PLayerScore = 0;
    int OponentScore1 = 0;
    int OponentScore2 = 0;
    int OponentScore3 = 0;
    std::string OponentName1;
    std::string OponentName2;
    std::string OponentName3;
    std::vector<CupLevel> cupLevels;

    void Awake() override;

    // No cup any more: the next race is a plain map race.
    void Clear();
    int RaceCount() const { return int(cupLevels.size()); }
    // The race that runs now: the one before NextLevel.
    const CupLevel* CurrentRace() const;
    // The points of racer 0 (the player) to 3.
    int Score(int racer) const;
    void SetScore(int racer, int points);
    const std::string& OponentName(int oponent) const;

    // The cup state of the running game, if any.
    static CupManager* Find();
};

} // namespace game
