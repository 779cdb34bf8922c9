#include "race/EndOfGame.h"

#include <algorithm>

#include "core/PersonalBests.h"
#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "progression/MissionsManager.h"
#include "progression/CupManager.h"
#include "race/BossRewardList.h"
#include "race/CupRules.h"
#include "race/NiceTimer.h"
#include "race/ResultScoreObj.h"
#include "race/RaceLinks.h"
#include "race/RaceParts.h"
#include "race/RaceRules.h"
#include "replay/ReplaySystem.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/TouchButton.h"
#include "world/Breakable.h"

namespace game {
namespace {
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Shows a badge at full size and pops it.
void Pop(eng::GameObject* badge) {
    if (!badge) return;
    badge->SetActive(true);
    badge->transform().localScale = {1.0f, 1.0f, 1.0f};
    RaceLinks::Trigger(badge, "MedalShow");
}

void SetLabel(eng::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* label = o->GetComponentInChildren<eng::Text>(true)) label->text = text;
}

// After the last race the garage button has no next-race button beside it:
// it moves to the middle rather than keep the left half of an empty pair.
void Centre(eng::GameObject* o) {
    if (o) o->transform().localPosition.x = 0.0f;
}

void SetCamera(CameraFollow* camera, bool startMove, bool endMove) {
    if (!camera) return;
    camera->StartMove = startMove;
    camera->EndMove = endMove;
}
} // namespace

// ---------------------------------------------------------------- cups

bool EndOfGame::IsCupRace() const {
    const CupManager* cup = CupManager::Find();
    return cup && cup->CupOn;
}
bool EndOfGame::IsBossCup() const {
    const CupManager* cup = CupManager::Find();
    return cup && cup->CupOn && cup->BossCup;
}
bool EndOfGame::CupRacesLeft() const {
    const CupManager* cup = CupManager::Find();
    return cup && cup->CupOn && cup->NextLevel < cup->RaceCount();
}

// ---------------------------------------------------------------- set-up

void EndOfGame::TakeCarrierValues() {
    if (carrierTaken_) return;
    carrierTaken_ = true;
    eng::World& world = gameObject().world();
    if (!MM)
        if (eng::GameObject* carrierObject = world.Find("MissionsGO")) MM = carrierObject->GetComponent<MissionsManager>();
    if (!MM) MM = MissionsManager::Find();
    if (!MM) {
        // Started without the garage (development, tools): the scene's own values race.
        eng::Log::Info("race without a mission carrier: level " + std::to_string(levelNum) + " as configured");
        return;
    }
    MM->Garage = true;
    MM->LastLevel = levelNum;
    Win = float(MM->RevardMoney);
    NextOpenLevel = MM->NextLevelToOpen;
    // Every race of a cup keeps its record under its own level: the carrier
    // still names the first race of the cup, which the cup button chose.
    if (IsCupRace()) return;
    levelNum = MM->CurrentLevel;
}

void EndOfGame::FindSceneObjects() {
    eng::World& world = gameObject().world();
    auto named = [&world](eng::GameObject*& field, std::string_view name) {
        if (!field) field = world.FindIncludingInactive(name);
    };
    auto label = [&world](eng::Text*& field, std::string_view name) {
        if (field) return;
        if (eng::GameObject* o = world.FindIncludingInactive(name)) field = o->GetComponentInChildren<eng::Text>(true);
    };
    if (!NT)
        if (eng::GameObject* panel = world.FindIncludingInactive("InputEasy")) NT = panel->GetComponent<NiceTimer>();
    if (!NT) NT = world.FindObjectOfType<NiceTimer>(true);
    if (!TB) TB = RaceParts::Pedals(world);
    named(CupScreen, "CupScreen");
    named(EndScreen, "EndScreen");
    label(CurrentTime, "CurrentTime00");
    label(RecordTime, "BestTime00");
    named(NewRecordText, "NewRecord");
    named(Reward00, "Reward00");
    named(MissionComplite, "MissionComplite");
    named(ReplayButton, "Repeat");
    named(MainMenuButton, "MainMenu");
    named(MainMenuButtonCup, "MainMenuCup");
    named(NextLevelButtonCup, "NextCupLevel");
    named(CupStuff, "CupStuff");
    named(ExitCupConfirme, "ExitCupConfirme");
    named(CupPrizeText, "CupPrizeText");
    named(CupReward00, "CupReward00");
    named(CupPlayerPlace, "NumPosition");
    named(BestPlaceText, "BestPlace");
    TouchControl.resize(2, nullptr);
    named(TouchControl[0], "TouchControlPanel");
    named(TouchControl[1], "Pause");
    if (!CF) CF = RaceParts::Camera(world);
}

void EndOfGame::Start() {
    TakeCarrierValues();
    FindSceneObjects();
    Show(ExitCupConfirme, false);
    Show(CupPrizeText, false);
    Show(CupReward00, false);

    core::SaveStore& prefs = core::Prefs();
    NextLevel = core::keys::LevelOpen(NextOpenLevel, prefs);
    Show(EndScreen, false);
    Show(CupScreen, false);
    StopEverithing = false;

    // Ghosts race only on the map: a cup race's recorders stand aside before
    // the start line can start them.
    if (IsCupRace()) {
        for (ReplaySystem* replay : gameObject().world().FindObjectsOfType<ReplaySystem>()) replay->SitOut();
        for (WheelReplay* wheels : gameObject().world().FindObjectsOfType<WheelReplay>()) wheels->SitOut();
    }

    // The car that races, as the garage stored it for the race.
    WinCof = float(core::keys::RewardBonusPercent(core::keys::CurrentCar(prefs), prefs));
}

// ---------------------------------------------------------------- finish

void EndOfGame::OnTriggerEnter(eng::Collider& other) { FinishCrossed(other.gameObject()); }

void EndOfGame::FinishCrossed(eng::GameObject& other) {
    if (other.tag != "Player") return;
    if (IsCupRace())
        CupLevelFinish();
    else
        EndScreenOperation();
}

void EndOfGame::EndScreenOperation() {
    eng::World& world = gameObject().world();
    core::SaveStore& prefs = core::Prefs();

    // Camera to the end framing; a paid race stays as it is.
    SetCamera(CF ? CF : RaceParts::Camera(world), false, true);
    if (Rewareded) return;
    // A wrecked car that still slides over the line has lost the race already.
    if (PlayerNotFinished) return;

    // Finished tracks: the world (when the daily missions know it) and any track.
    DailyMissionsManager& daily = DailyMissionsManager::Instance();
    if (auto world_ = core::ParseEnum<core::MissionCountType>(daily.level))
        daily.MissionCountUpdate(1, core::MissionType::CompliteTrack, *world_);
    daily.MissionCountUpdate(1, core::MissionType::CompliteTrack, core::MissionCountType::Any);
    daily.SaveMissionProgress();

    // The first finish of a level raises the car's level.
    const int car = core::keys::CurrentCar(prefs);
    if (core::keys::RecordTime(levelNum, prefs) == 0.0f)
        core::keys::SetCarLevelPoints(car, core::keys::CarLevelPoints(car, prefs) + 1, prefs);

    // Result screen up, race controls away.
    Show(MissionComplite, false);
    RaceParts::EngineIdle(world);
    for (eng::GameObject* control : TouchControl) Show(control, false);
    Show(EndScreen, true);
    StopEverithing = true;
    Show(NewRecordText, false);

    // Medal and record.
    const float t = NT ? NT->timer : 0.0f;
    const core::NededMedal medal = RaceRules::MedalFor(t, Silver, Gold, Platina);
    Medal = int(medal);
    const float record = core::keys::RecordTime(levelNum, prefs);
    if (RaceRules::IsNewRecord(record, t)) {
        core::keys::SetRecordTime(levelNum, t, prefs);
        NewRecord = true;
        SaveGhostRecord();
        core::keys::SetRecordMedal(levelNum, Medal + 1, prefs);
    }

    // The player's five best finishes of the level, and this run's place among them.
    BestPlace = core::PersonalBests::Record(levelNum, {t, core::PersonalBests::Today(), car}, prefs);
    if (auto* place = BestPlaceText ? BestPlaceText->GetComponentInChildren<eng::LocalizedText>(true) : nullptr) {
        if (BestPlace > 0) {
            place->SetArguments({std::to_string(BestPlace)});
            place->SetPhrase("BestPlace");
        } else {
            place->SetPhrase("BestPlaceNone");
        }
    }

    // 6-7.
    if (RecordTime) RecordTime->text = core::TimeText(core::keys::RecordTime(levelNum, prefs));
    // The clock counts in physics steps and formats its text once a frame, so
    // at the finish its text may still be a step behind; the run's time is t,
    // the time that was graded and stored.
    if (NT) NT->FinalTime = core::TimeText(t);
    // The race clock stays on screen behind the result and must agree with it.
    if (NT && NT->TimerText) NT->TimerText->text = NT->FinalTime;
    if (CurrentTime) CurrentTime->text = core::TimeText(t);
    StartCoroutine(MedalsAnimations());

    // The crates the car smashed on the way count for a breaking mission.
    ObjectDestroed = Breakable::BrokenIn(world);
    MissionJudgement(t);
    PayReward();
    if (!NextLevel) core::keys::SetLevelOpen(NextOpenLevel, prefs);
    if (auto* count = Reward00 ? Reward00->GetComponent<eng::Animator>() : nullptr) count->Rebind();
    Rewareded = true;
}

void EndOfGame::MissionJudgement(float t) {
    if (!MM || !MM->MissionLevel || MM->nTime == 0.0f) return;
    core::SaveStore& prefs = core::Prefs();
    if (core::keys::MissionCompleted(MM->BossNumber, MM->MissNum, prefs)) return;
    if (!RaceRules::MissionDone(MM->MissionType, core::NededMedal(Medal), t, MM->nTime, ObjectDestroed, MM->nObjects)) return;
    core::keys::SetMissionCompleted(MM->BossNumber, MM->MissNum, prefs);
    MissionPrize = MM->RevardMoney;
    MissionComplited = true;
    // The main-menu button stays even after the boss's last mission: with the
    // replay button gone it is the only way off the result screen, and the
    // garage is where the boss level opens.
    Show(ReplayButton, false);
}

void EndOfGame::PayReward() {
    core::SaveStore& prefs = core::Prefs();
    WinE = 0.0f;
    const float paid = RaceRules::RewardWithBonus(Win, WinCof);
    WinE = paid;
    core::keys::SetLastReward(paid, prefs);
    ReportDeed(core::RoundHalfEven(paid), core::MissionType::EarnMoney, core::MissionCountType::Any);
    SetLabel(Reward00, core::NumberText(paid));
    core::keys::SetCoins(core::RoundHalfEven(float(core::keys::Coins(prefs)) + paid) + MissionPrize, prefs);
}

void EndOfGame::DoubleReward() {
    // Only a paid reward doubles, and only once; the stored amount is the one
    // the advert pays, so a reward left over from an earlier race pays nothing here.
    core::SaveStore& prefs = core::Prefs();
    const float won = core::keys::LastReward(prefs);
    if (!Rewareded || won <= 0.0f) return;
    DailyMissionsManager& daily = DailyMissionsManager::Instance();
    daily.MissionCountUpdate(1, core::MissionType::GetDoubleReward, core::MissionCountType::Any);
    daily.MissionCountUpdate(core::RoundHalfEven(won), core::MissionType::EarnMoney, core::MissionCountType::Any);
    daily.SaveMissionProgress();
    core::keys::SetCoins(core::keys::Coins(prefs) + core::RoundHalfEven(won), prefs);
    SetLabel(Reward00, core::NumberText(2.0f * won));
    WinE = 0.0f;
    core::keys::SetLastReward(0.0f, prefs);
}

void EndOfGame::SaveGhostRecord() {
    core::SaveStore& prefs = core::Prefs();
    if (!core::keys::GhostsOn(prefs) || IsCupRace()) return;
    eng::World& world = gameObject().world();
    for (ReplaySystem* replay : world.FindObjectsOfType<ReplaySystem>()) replay->SaveReplay();
    const int level = MM ? MM->CurrentLevel : levelNum;
    core::keys::SetGhostCar(level, core::keys::CurrentCar(prefs), prefs);
    for (WheelReplay* wheels : world.FindObjectsOfType<WheelReplay>()) wheels->SaveReplay();
}

eng::Routine EndOfGame::MedalsAnimations() {
    co_await eng::WaitForSeconds{0.5f};
    if (NewRecord) {
        Pop(NewRecordText);
        co_await eng::WaitForSeconds{0.5f};
    }
    if (MissionComplited) Pop(MissionComplite);
}

eng::Routine EndOfGame::NewRecordAnimation() {
    Pop(NewRecordText);
    co_await eng::WaitForSeconds{0.5f};
}

void EndOfGame::CupLevelFinish() {
    eng::World& world = gameObject().world();
    core::SaveStore& prefs = core::Prefs();
    CupManager* cup = CupManager::Find();

    // The race ends as at a map finish.
    SetCamera(CF ? CF : RaceParts::Camera(world), false, true);
    RaceParts::EngineIdle(world);
    for (eng::GameObject* control : TouchControl) Show(control, false);
    Show(CupScreen, true);
    StopEverithing = true;
    if (!cup) return;

    // A finished run may set the level's record; no ghost and no medal in a cup.
    const float t = NT ? NT->timer : 0.0f;
    if (NT && NT->TimerText && !PlayerNotFinished) NT->TimerText->text = core::TimeText(t);
    if (!PlayerNotFinished && RaceRules::IsNewRecord(core::keys::RecordTime(levelNum, prefs), t)) {
        core::keys::SetRecordTime(levelNum, t, prefs);
        NewRecord = true;
        StartCoroutine(NewRecordAnimation());
    }

    // Points of this race and the standings.
    if (!sorted) ScoreRace(*cup, t);

    // Races left: on to the next one, or back to the garage.
    if (cup->NextLevel != cup->RaceCount()) {
        if (cup->NextLevel < cup->RaceCount()) {
            Show(NextLevelButtonCup, true);
            Show(MainMenuButtonCup, true);
        }
        return;
    }

    // The last race: the prize, or the boss's reward.
    Show(NextLevelButtonCup, false);
    Centre(MainMenuButtonCup);
    if (Rewareded) return;
    if (cup->BossCup) {
        if (PlayerPlace == 1) {
            Show(MainMenuButtonCup, false);
            OpenBossReward();
        } else {
            Show(MainMenuButtonCup, true);
        }
        Rewareded = true;
        return;
    }
    CupReward = CupRules::PrizeForPlace(cup->Reward, PlayerPlace);
    const float total = RaceRules::RewardWithBonus(float(CupReward), WinCof);
    SetLabel(CupReward00, core::NumberText(total));
    Show(CupReward00, true);
    Show(CupPrizeText, true);
    ReportDeed(core::RoundHalfEven(total), core::MissionType::EarnMoney, core::MissionCountType::Any);
    core::keys::SetCoins(core::RoundHalfEven(float(core::keys::Coins(prefs)) + total), prefs);
    if (auto* count = CupReward00 ? CupReward00->GetComponent<eng::Animator>() : nullptr) count->Rebind();
    Show(MainMenuButtonCup, true);
    Rewareded = true;
}

void EndOfGame::ScoreRace(CupManager& cup, float t) {
    const bool boss = cup.BossCup;
    RaceTime = {PlayerNotFinished ? CupRules::kNotFinished : t, OponentRaceTime1};
    if (!boss) {
        RaceTime.push_back(OponentRaceTime2);
        RaceTime.push_back(OponentRaceTime3);
    }
    const std::vector<int> points = CupRules::RacePoints(RaceTime, !PlayerNotFinished, boss);
    std::vector<int> totals;
    for (size_t racer = 0; racer < points.size(); ++racer) {
        cup.SetScore(int(racer), cup.Score(int(racer)) + points[racer]);
        totals.push_back(cup.Score(int(racer)));
    }
    const std::vector<int> order = CupRules::StandingsOrder(totals, PlayerPlace);
    RaceScore = totals;
    std::sort(RaceScore.begin(), RaceScore.end(), std::greater<int>());
    std::sort(RaceTime.begin(), RaceTime.end());
    for (int racer : order) ShowRow(cup, racer, t);
    sorted = true;
    // One line per cup race, so a run can be checked afterwards.
    std::string line = "cup race " + gameObject().world().activeSceneName() + ": player " +
                       (PlayerNotFinished ? std::string("DNF") : std::to_string(t)) + ", rivals";
    for (float rival : {OponentRaceTime1, OponentRaceTime2, OponentRaceTime3}) {
        line += " " + std::to_string(rival);
        if (boss) break;
    }
    line += "; totals";
    for (int total : totals) line += " " + std::to_string(total);
    eng::Log::Info(line + "; place " + std::to_string(PlayerPlace));
    SetLabel(CupPlayerPlace, std::to_string(PlayerPlace));
}

void EndOfGame::ShowRow(const CupManager& cup, int racer, float t) {
    bool* shown[] = {&pl, &o1, &o2, &o3};
    if (racer >= 0 && racer < 4) *shown[racer] = true;
    if (ResultScoreObj.empty() || !CupStuff) return;
    eng::World& world = gameObject().world();
    eng::GameObject* row = world.Instantiate(ResultScoreObj.name, {}, {}, &CupStuff->transform());
    if (!row) return;
    row->transform().localPosition = {0.0f, xPosition, 0.0f};
    row->transform().localScale = {1.0f, 1.0f, 1.0f};
    xPosition -= 50.0f;
    auto* fill = row->GetComponent<game::ResultScoreObj>();
    if (!fill) return;
    const float times[] = {t, OponentRaceTime1, OponentRaceTime2, OponentRaceTime3};
    fill->Score = cup.Score(racer);
    fill->TimeResult = times[racer];
    if (racer == 0) {
        fill->PlayerDNF = PlayerNotFinished;
        fill->Name = core::keys::HasPlayerName() ? core::keys::PlayerName() : "Player";
    } else {
        fill->Name = cup.OponentName(racer);
    }
    fill->SetResultObj();
}

void EndOfGame::OpenBossReward() {
    core::SaveStore& prefs = core::Prefs();
    const CupManager* cup = CupManager::Find();
    const int boss = MM ? MM->BossNumber : 0;
    core::keys::SetBossBeaten(boss, prefs);
    // The boss's vinyls and rims open with the win (the garage's vinyl and rim
    // lists read this flag through the boss-reward table).
    core::keys::SetBossRewardUnlocked(boss, prefs);
    if (cup) {
        core::keys::SetCarGroupOpen(cup->CarGrToUnlock, prefs);
        core::keys::SetLevelOpen(cup->LevelToUnlock, prefs);
    }
    prefs.Flush();
    if (BossRewardList* windows = gameObject().world().FindObjectOfType<BossRewardList>(true)) windows->Open(boss);
}

} // namespace game

using game::EndOfGame;
CREST_COMPONENT(EndOfGame) {
    t.Field("NT", &EndOfGame::NT);
    t.Field("TB", &EndOfGame::TB);
    t.Field("MM", &EndOfGame::MM);
    t.Field("CF", &EndOfGame::CF);
    t.Field("CM", &EndOfGame::CM);
    t.Field("CupScreen", &EndOfGame::CupScreen);
    t.Field("EndScreen", &EndOfGame::EndScreen);
    t.Field("CurrentTime", &EndOfGame::CurrentTime);
    t.Field("RecordTime", &EndOfGame::RecordTime);
    t.Field("NewRecordText", &EndOfGame::NewRecordText);
    t.Field("Reward00", &EndOfGame::Reward00);
    t.Field("MissionComplite", &EndOfGame::MissionComplite);
    t.Field("ReplayButton", &EndOfGame::ReplayButton);
    t.Field("MainMenuButton", &EndOfGame::MainMenuButton);
    t.Field("MainMenuButtonCup", &EndOfGame::MainMenuButtonCup);
    t.Field("NextLevelButtonCup", &EndOfGame::NextLevelButtonCup);
    t.Field("CupStuff", &EndOfGame::CupStuff);
    t.Field("ExitCupConfirme", &EndOfGame::ExitCupConfirme);
    t.Field("TouchControl", &EndOfGame::TouchControl);
    t.Field("levelNum", &EndOfGame::levelNum);
    t.Field("NextOpenLevel", &EndOfGame::NextOpenLevel);
    t.Field("Win", &EndOfGame::Win);
    t.Field("Bronze", &EndOfGame::Bronze);
    t.Field("Silver", &EndOfGame::Silver);
    t.Field("Gold", &EndOfGame::Gold);
    t.Field("Platina", &EndOfGame::Platina);
    t.Field("CupPrizeText", &EndOfGame::CupPrizeText);
    t.Field("CupReward00", &EndOfGame::CupReward00);
    t.Field("CupPlayerPlace", &EndOfGame::CupPlayerPlace);
    t.Field("xPosition", &EndOfGame::xPosition);
    t.Field("ResultScoreObj", &EndOfGame::ResultScoreObj);
    t.Field("BestPlaceText", &EndOfGame::BestPlaceText);
    t.Op("EndScreenOperation", &EndOfGame::EndScreenOperation);
    t.Op("CupLevelFinish", &EndOfGame::CupLevelFinish);
    t.Op("OpenBossReward", &EndOfGame::OpenBossReward);
    t.Op("DoubleReward", &EndOfGame::DoubleReward);
    t.Op("SaveGhostRecord", &EndOfGame::SaveGhostRecord);
}
