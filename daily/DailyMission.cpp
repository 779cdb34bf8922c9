#include "daily/DailyMission.h"

#include <algorithm>
#include <cstdio>

#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace game {

using core::MissionCountType;
using core::MissionType;

namespace {
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
std::string Pick(const std::vector<std::string>& pictures, int index) {
    if (index < 0 || index >= int(pictures.size())) return {};
    return pictures[size_t(index)];
}
} // namespace

void DailyMission::Start() { CheckMissionStatus(missionNum); }

void DailyMission::CheckMissionStatus(int) {
    if (AddDescr) AddDescr->gameObject().SetActive(false);
    if (KindPicture) KindPicture->gameObject().SetActive(false);
    rewardTaken = core::keys::SlotPrizeTaken(missionNum);
    int progress = currentCount;
    if (DailyMissionsManager* m = DailyMissionsManager::Existing())
        if (missionNum >= 1 && missionNum <= 3) progress = m->mCount[size_t(missionNum)];
    currentCount = progress;
    missionComplited = missionCount > 0 && progress >= missionCount;

    const int shown = std::min(currentCount, missionCount);
    if (StateSlider) {
        StateSlider->maxValue = float(std::max(missionCount, 1));
        StateSlider->SetValueWithoutNotify(float(std::max(shown, 0)));
        StateSlider->Refresh();
    }
    if (StateText) StateText->text = core::NumberText(shown) + "/" + core::NumberText(missionCount);
    if (PrizeText) PrizeText->text = core::NumberText(Prize);

    if (missionComplited && rewardTaken) {
        Show(PrizeIco, false);
        Show(TakePrize, false);
        Show(Complited, true);
    } else {
        Show(PrizeIco, true);
        Show(TakePrize, missionComplited);
        Show(Complited, false);
    }
    UpdateUImissions();
}

std::string DailyMission::PhraseOf(MissionType kind) {
    // The one kind whose phrase is not its value name.
    if (kind == MissionType::DestryObjects) return "DestroyObjects";
    return std::string(core::NameOf(kind));
}

std::string DailyMission::PictureName() const {
    switch (missionType) {
    case MissionType::DestryObjects:
        if (missionCountType == MissionCountType::Gates) return Pick(AddObj, 0);
        if (missionCountType == MissionCountType::Copter) return Pick(AddObj, 1);
        return {};
    case MissionType::DriveDistance:
    case MissionType::DestroyCar:
    case MissionType::PaintCar:
        return missionCountType == MissionCountType::Car ? Pick(AddCar, missionAddCount) : std::string();
    case MissionType::CompliteTrack:
        switch (missionCountType) {
        case MissionCountType::Forest: return Pick(AddLevel, 0);
        case MissionCountType::Port: return Pick(AddLevel, 1);
        case MissionCountType::Canyon: return Pick(AddLevel, 2);
        case MissionCountType::Cliff: return Pick(AddLevel, 3);
        case MissionCountType::Desert: return Pick(AddLevel, 4);
        case MissionCountType::Winter: return Pick(AddLevel, 5);
        case MissionCountType::City: return Pick(AddLevel, 6);
        case MissionCountType::Cave: return Pick(AddLevel, 7);
        default: return {};
        }
    default: return {};
    }
}

void DailyMission::UpdateUImissions() {
    if (Description) Description->SetPhrase(PhraseOf(missionType));
    std::string picture = PictureName();
    if (AddDescr && !picture.empty()) {
        AddDescr->sprite = picture;
        AddDescr->gameObject().SetActive(true);
    }
    // Terms with no picture of their own (any car, any world, money, fuel...)
    // still fill the frame, with a picture of what the mission is about.
    if (KindPicture && (picture.empty() || !AddDescr)) {
        KindPicture->sprite = KindPictureOf(missionType);
        KindPicture->gameObject().SetActive(true);
    }
}

std::string DailyMission::KindPictureOf(MissionType kind) {
    const char* icon = "Check";
    switch (kind) {
    case MissionType::DestryObjects:
    case MissionType::DestroyCar: icon = "Burst"; break;
    case MissionType::DriveDistance: icon = "Road"; break;
    case MissionType::CompliteTrack: icon = "Flag"; break;
    case MissionType::SpendMoney:
    case MissionType::EarnMoney: icon = "CoinStack"; break;
    case MissionType::RefuelGass: icon = "Fuel"; break;
    case MissionType::OpenCase: icon = "Chest"; break;
    case MissionType::GetDoubleReward: icon = "Play"; break;
    case MissionType::BuyUpgrate:
    case MissionType::DriveThroughCarLevelUp: icon = "Up"; break;
    case MissionType::BuyVinyl: icon = "Star"; break;
    case MissionType::PaintCar:
    case MissionType::BuyTint: icon = "Drop"; break;
    case MissionType::BuyRims:
    case MissionType::PaintRims: icon = "Wheel"; break;
    case MissionType::CompliteDailyMission: icon = "Check"; break;
    }
    return "art/daily/" + std::string(icon);
}

void DailyMission::TakeMissionPrize() {
    // The control is shown only for a finished, untaken entry; a press that
    // reaches it otherwise (a second press in the same frame) pays nothing.
    CheckMissionStatus(missionNum);
    if (!missionComplited || rewardTaken) {
        eng::Log::Warning("daily mission " + std::to_string(missionNum) + ": no prize to take");
        return;
    }
    ReportDeed(1, MissionType::CompliteDailyMission, MissionCountType::Any);
    core::keys::SetCoins(core::keys::Coins() + Prize);
    eng::Links::Call(gameObject().world(), "NavigationS", "CoinsUpdate");
    rewardTaken = true;
    core::keys::SetSlotPrizeTaken(missionNum, true);
    CheckMissionStatus(missionNum);
}

} // namespace game

using game::DailyMission;
CREST_COMPONENT(DailyMission) {
    t.Field("missionNum", &DailyMission::missionNum);
    t.Field("Description", &DailyMission::Description);
    t.Field("PrizeIco", &DailyMission::PrizeIco);
    t.Field("TakePrize", &DailyMission::TakePrize);
    t.Field("Complited", &DailyMission::Complited);
    t.Field("AddDescr", &DailyMission::AddDescr);
    t.Field("KindPicture", &DailyMission::KindPicture);
    t.Field("AddCar", &DailyMission::AddCar);
    t.Field("AddLevel", &DailyMission::AddLevel);
    t.Field("AddObj", &DailyMission::AddObj);
    t.Field("PrizeText", &DailyMission::PrizeText);
    t.Field("StateText", &DailyMission::StateText);
    t.Field("StateSlider", &DailyMission::StateSlider);
    t.Op("CheckMissionStatus", &DailyMission::CheckMissionStatus);
    t.Op("UpdateMission", &DailyMission::UpdateMission);
    t.Op("UpdateUImissions", &DailyMission::UpdateUImissions);
    t.Op("TakeMissionPrize", &DailyMission::TakeMissionPrize);
}
