#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "daily/DailyMissionBase.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace game {

class DailyMission;

// The three daily-mission slots: every deed of the game is reported here, and
// matching slots count it. One instance serves the whole run; it is made from
// the template "DailyMissionsManager" (which holds the catalogue) on first use.
class DailyMissionsManager : public eng::Component {
public:
    int car = 0;
    std::string level;
    // Map number of that level, handed over with `level`: an Any slot with a
    // world qualifier counts only on the level its extra number names. Kept
    // here rather than read from the mission carrier, since every scene reports
    // deeds and the daily missions stand below the map in the folder arrows.
    int levelNum = 0;
    core::MissionCountType levelType = core::MissionCountType::Any;
    std::vector<int> mCount = std::vector<int>(4, 0);
    std::vector<core::MissionType> mt = std::vector<core::MissionType>(4, core::MissionType::DestryObjects);
    std::vector<core::MissionCountType> mct = std::vector<core::MissionCountType>(4, core::MissionCountType::Any);
    std::vector<int> missionCount = std::vector<int>(4, 0);
    std::vector<int> missionAddCount = std::vector<int>(4, 0);
    std::vector<int> prize = std::vector<int>(4, 0);
    std::vector<DailyMissionBase> DMBstart;
    std::vector<DailyMissionBase> DMB1, DMB2, DMB3;

    // The one manager, made from its template when missing.
    static DailyMissionsManager& Instance();
    // The manager if one exists already (reports from tests and tools without a catalogue).
    static DailyMissionsManager* Existing();

    void Awake() override;

    void MissionCountUpdate(int c, core::MissionType mT, core::MissionCountType mcT);
    void SaveMissionProgress();
    void LoadMissionProgress();
    void ResetMissionProgress();
    void SetDailyMissionsFirst();
    void SetDailyMissionContinue();

    // The board entry that shows slot 1-3 (`DM`); loading copies the slot's
    // terms into it. The board lives in the garage only, the manager the whole
    // run, so an entry whose object is gone is simply skipped.
    void RegisterEntry(int slot, DailyMission* entry);
    DailyMission* Entry(int slot) const;

    // Whether a report of qualifier mcT counts for slot k (1-3).
    bool Matches(int k, core::MissionCountType mcT) const;
    bool loaded() const { return loaded_; }

private:
    void WriteSlot(int slot, const DailyMissionBase& entry);
    void EnsureLoaded();
    void CopyToEntries();
    bool loaded_ = false;
    std::array<eng::ObjectRef, 4> DM{};
};

// Report a deed and store the progress at once, the way most callers do.
void ReportDeed(int amount, core::MissionType kind, core::MissionCountType qualifier);

} // namespace game
