#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"

namespace eng {
class LocalizedText;
class Slider;
class Text;
class UIImage;
} // namespace eng

namespace game {

// One entry of the daily-mission board: the slot's description and picture,
// its progress bar and text, its prize, and the take-prize control once the
// mission is done (a done mark after the prize was taken). The slot's terms
// are copied in by the daily-mission manager.
class DailyMission : public eng::Component {
public:
    int missionNum = 1; // slot 1-3
    core::MissionType missionType = core::MissionType::DestryObjects;
    core::MissionCountType missionCountType = core::MissionCountType::Any;
    int currentCount = 0;
    int missionCount = 0;
    int missionAddCount = 0;
    int Prize = 0;
    eng::LocalizedText* Description = nullptr;
    eng::GameObject* PrizeIco = nullptr;
    eng::GameObject* TakePrize = nullptr;
    eng::GameObject* Complited = nullptr;
    eng::UIImage* AddDescr = nullptr;
    eng::UIImage* KindPicture = nullptr; // the kind's own picture, under a missing AddDescr one
    std::vector<std::string> AddCar;   // picture per car id
    std::vector<std::string> AddLevel; // Forest, Port, Canyon, Cliff, Desert, Winter, City, Cave
    std::vector<std::string> AddObj;   // gates, quadrocopter
    eng::Text* PrizeText = nullptr;
    eng::Text* StateText = nullptr;
    eng::Slider* StateSlider = nullptr;
    bool missionComplited = false;
    bool rewardTaken = false;

    void Start() override;

    void CheckMissionStatus(int mn);
    void UpdateMission(int m) { CheckMissionStatus(m); }
    void UpdateUImissions();
    void TakeMissionPrize();

    // The picture the entry shows for its terms ("" for none).
    std::string PictureName() const;
    // The kind's own picture ("art/daily/<icon>"), shown when PictureName has none.
    static std::string KindPictureOf(core::MissionType kind);
    // The phrase that describes the mission kind.
    static std::string PhraseOf(core::MissionType kind);
};

} // namespace game
