#include "core/SaveKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using core::KeyForm;
using core::KeyType;
namespace keys = core::keys;

// The stored names and types are the save format of every existing profile:
// this table is written out by hand so that a rename or a type change in the
// catalogue fails here instead of silently orphaning players' progress.
TEST(SaveKeys, CatalogueKeepsTheStoredNamesAndTypes) {
    const struct {
        const char* stem;
        KeyType type;
        KeyForm form;
    } pinned[] = {
        {"Coins", KeyType::Int, KeyForm::Plain},
        {"WinE", KeyType::Float, KeyForm::Plain},
        {"LoongCoins", KeyType::Int, KeyForm::Plain},
        {"CaseAds", KeyType::Int, KeyForm::Plain},
        {"NextAds", KeyType::Int, KeyForm::Plain},
        {"AdsOn", KeyType::Int, KeyForm::Plain},
        {"VKjoin", KeyType::Int, KeyForm::Plain},
        {"askVKjoin", KeyType::Int, KeyForm::Plain},
        {"openVkWindow", KeyType::Int, KeyForm::Plain},
        {"askRate", KeyType::Int, KeyForm::Plain},
        {"openRatewindow", KeyType::Int, KeyForm::Plain},
        {"TimedRewardsTime", KeyType::String, KeyForm::Instance},
        {"CurrentCar", KeyType::Int, KeyForm::Plain},
        {"Car", KeyType::Int, KeyForm::Numbered},
        {"CarGr", KeyType::Int, KeyForm::Numbered},
        {"CarPrice", KeyType::Int, KeyForm::Numbered},
        {"EngineU", KeyType::Int, KeyForm::Numbered},
        {"SuspentionU", KeyType::Int, KeyForm::Numbered},
        {"WheelsU", KeyType::Int, KeyForm::Numbered},
        {"AccelU", KeyType::Int, KeyForm::Numbered},
        {"EnginePrice", KeyType::Int, KeyForm::Numbered},
        {"SuspentionPrice", KeyType::Int, KeyForm::Numbered},
        {"WheelsPrice", KeyType::Int, KeyForm::Numbered},
        {"AccelPrice", KeyType::Int, KeyForm::Numbered},
        {"GassU", KeyType::Int, KeyForm::Numbered},
        {"GassPrice", KeyType::Int, KeyForm::Numbered},
        {"Gass", KeyType::Float, KeyForm::Numbered},
        {"CarLvl", KeyType::Int, KeyForm::Numbered},
        {"CurrentClass", KeyType::Int, KeyForm::Plain},
        {"OpenedClass", KeyType::Int, KeyForm::Numbered},
        {"CarColor1", KeyType::Int, KeyForm::Numbered},
        {"CarColor2", KeyType::Int, KeyForm::Numbered},
        {"TintColor", KeyType::Int, KeyForm::Numbered},
        {"VinilTop", KeyType::Int, KeyForm::Numbered},
        {"VinilSide", KeyType::Int, KeyForm::Numbered},
        {"VinilTopColor", KeyType::Int, KeyForm::Numbered},
        {"VinilSideColor", KeyType::Int, KeyForm::Numbered},
        {"SpecialDecal", KeyType::Int, KeyForm::Numbered},
        {"TopDecalBonus", KeyType::Int, KeyForm::Numbered},
        {"SideDecalBonus", KeyType::Int, KeyForm::Numbered},
        {"RimBonus", KeyType::Int, KeyForm::Numbered},
        {"RimID", KeyType::Int, KeyForm::Numbered},
        {"RimColor1", KeyType::Int, KeyForm::Numbered},
        {"RimColor2", KeyType::Int, KeyForm::Numbered},
        {"TopDecal", KeyType::Int, KeyForm::CarItem},
        {"SideDecal", KeyType::Int, KeyForm::CarItem},
        {"RimsLock", KeyType::Int, KeyForm::CarItem},
        {"Level", KeyType::Int, KeyForm::Numbered},
        {"TimeRecordLevel", KeyType::Float, KeyForm::Numbered},
        {"MedalLevel", KeyType::Int, KeyForm::Numbered},
        {"LevelType", KeyType::String, KeyForm::Plain},
        {"WatherParticles", KeyType::Int, KeyForm::Plain},
        {"Wather", KeyType::Int, KeyForm::Plain},
        {"Mission", KeyType::Int, KeyForm::BossMission},
        {"Boss", KeyType::Int, KeyForm::Numbered},
        {"BossRewardTopDecal", KeyType::Int, KeyForm::Numbered},
        {"BossRewardSideDecal", KeyType::Int, KeyForm::Numbered},
        {"BossRewardRims", KeyType::Int, KeyForm::Numbered},
        {"LoongLevelRecord", KeyType::Float, KeyForm::Numbered},
        {"PersonalBests", KeyType::String, KeyForm::Numbered},
        {"GhostRecording", KeyType::Int, KeyForm::Plain},
        {"GhostIDRecord", KeyType::Int, KeyForm::Numbered},
        {"GhostShow", KeyType::Int, KeyForm::Plain},
        {"mt", KeyType::String, KeyForm::Slot},
        {"mct", KeyType::String, KeyForm::Slot},
        {"Count", KeyType::Int, KeyForm::Slot},
        {"CountM", KeyType::Int, KeyForm::Slot},
        {"AddCountM", KeyType::Int, KeyForm::Slot},
        {"Prize", KeyType::Int, KeyForm::Slot},
        {"mStat", KeyType::Int, KeyForm::Numbered},
        {"FirstStart", KeyType::Int, KeyForm::Plain},
        {"Tutorial", KeyType::Int, KeyForm::Plain},
        {"tutorialUpgrade", KeyType::Int, KeyForm::Plain},
        {"PlayerName", KeyType::String, KeyForm::Plain},
        {"Localis", KeyType::String, KeyForm::Plain},
        {"SystemLangSet", KeyType::Int, KeyForm::Plain},
        {"Music", KeyType::Int, KeyForm::Plain},
        {"SFX", KeyType::Int, KeyForm::Plain},
        {"Crowd", KeyType::Int, KeyForm::Plain},
        {"HDBG", KeyType::Int, KeyForm::Plain},
        {"ScreenRes", KeyType::Int, KeyForm::Plain},
        {"ShadowQuality", KeyType::Int, KeyForm::Plain},
        {"CarQuality", KeyType::Int, KeyForm::Plain},
        {"RealtimeShadows", KeyType::Int, KeyForm::Plain},
        {"FpsTarget", KeyType::Int, KeyForm::Plain},
        {"WorldQuality", KeyType::Int, KeyForm::Plain},
        {"FpsMeter", KeyType::Int, KeyForm::Plain},
        {"FullScreen", KeyType::Int, KeyForm::Plain},
        {"VolumeCut", KeyType::Int, KeyForm::Numbered},
        {"KeyBind", KeyType::Int, KeyForm::Numbered},
    };
    ASSERT_EQ(std::size(keys::kCatalogue), std::size(pinned));
    std::set<std::string_view> stems;
    for (std::size_t i = 0; i < std::size(pinned); ++i) {
        const core::KeyDef& def = keys::kCatalogue[i];
        SCOPED_TRACE(pinned[i].stem);
        EXPECT_EQ(def.stem, pinned[i].stem);
        EXPECT_EQ(def.type, pinned[i].type);
        EXPECT_EQ(def.form, pinned[i].form);
        EXPECT_FALSE(def.meaning.empty());
        // Every default is the missing-key value of the key's type.
        EXPECT_EQ(def.defaultValue, def.type == KeyType::String ? "" : "0");
        EXPECT_TRUE(stems.insert(def.stem).second) << "declared twice";
        EXPECT_EQ(keys::Find(def.stem), &def);
    }
    EXPECT_EQ(keys::Find("NoSuchKey"), nullptr);
}

TEST(SaveKeys, StoredNamesOfEveryForm) {
    const struct {
        core::Key key;
        const char* text;
    } cases[] = {
        {keys::kCoins.Of(), "Coins"},
        {keys::kCoins.Of(4), "Coins"}, // a plain key takes no number
        {keys::kEngineU.Of(10), "EngineU10"},
        {keys::kCarColor1.Of(5), "CarColor15"},
        {keys::kTimeRecordLevel.Of(0), "TimeRecordLevel0"},
        {keys::kMission.Of(2, 1), "Mission21"},
        {keys::kMission.Of(1, 12), "Mission112"}, // the scheme's ambiguity, as it always was
        {keys::kTopDecal.Of(3, 7), "3TopDecal7"},
        {keys::kRimsLock.Of(10, 0), "10RimsLock0"},
        {keys::kTopDecal.Of(7), "TopDecal7"}, // the global item flag
        {keys::kSlotKind.Of(1), "m1mt"},
        {keys::kSlotAddCountM.Of(3), "m3AddCountM"},
        {keys::kmStat.Of(2), "mStat2"},
        {keys::kTimedRewardsTime.Of(0), "TimedRewardsTime"},
        {keys::kTimedRewardsTime.Of(3), "TimedRewardsTime_3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.text);
    EXPECT_EQ(keys::kMission.Of(2, 1), core::MissionKey(2, 1));
    EXPECT_EQ(keys::kSlotCount.Of(2), core::SlotKey(2, "Count"));
}

// Each writer leaves exactly one key, under the stored name and with the
// stored type, and its reader gives the value back.
TEST(SaveKeys, AccessorsWriteTheStoredNameAndType) {
    using W = std::function<void(core::SaveStore&)>;
    using R = std::function<std::string(const core::SaveStore&)>;
    auto str = [](auto v) { return core::ValueText(core::Value(v)); };
    const struct {
        const char* name;
        W write;
        R read;
        const char* key;
        const char* type;
        const char* value;
    } cases[] = {
        // clang-format off
        {"Coins", [](auto& s) { keys::SetCoins(120, s); }, [&](auto& s) { return str(keys::Coins(s)); }, "Coins", "int", "120"},
        {"WinE", [](auto& s) { keys::SetLastReward(52.5f, s); }, [&](auto& s) { return str(keys::LastReward(s)); }, "WinE", "float", "52.5"},
        {"NextAds", [](auto& s) { keys::SetNextAds(3, s); }, [&](auto& s) { return str(keys::NextAds(s)); }, "NextAds", "int", "3"},
        {"CurrentCar", [](auto& s) { keys::SetCurrentCar(4, s); }, [&](auto& s) { return str(keys::CurrentCar(s)); }, "CurrentCar", "int", "4"},
        {"Car", [](auto& s) { keys::SetCarOwned(10, s); }, [&](auto& s) { return str(int(keys::CarOwned(10, s))); }, "Car10", "int", "1"},
        {"CarGr", [](auto& s) { keys::SetCarGroupOpen(2, s); }, [&](auto& s) { return str(int(keys::CarGroupOpen(2, s))); }, "CarGr2", "int", "1"},
        {"CarPrice", [](auto& s) { keys::SetCarPrice(3, 900, s); }, [&](auto& s) { return str(keys::CarPrice(3, s)); }, "CarPrice3", "int", "900"},
        {"EngineU", [](auto& s) { keys::SetUpgradeLevel(1, keys::UpgradeKind::Engine, 7, s); }, [&](auto& s) { return str(keys::UpgradeLevel(1, keys::UpgradeKind::Engine, s)); }, "EngineU1", "int", "7"},
        {"SuspentionU", [](auto& s) { keys::SetUpgradeLevel(1, keys::UpgradeKind::Suspention, 2, s); }, [&](auto& s) { return str(keys::UpgradeLevel(1, keys::UpgradeKind::Suspention, s)); }, "SuspentionU1", "int", "2"},
        {"WheelsU", [](auto& s) { keys::SetUpgradeLevel(1, keys::UpgradeKind::Wheels, 3, s); }, [&](auto& s) { return str(keys::UpgradeLevel(1, keys::UpgradeKind::Wheels, s)); }, "WheelsU1", "int", "3"},
        {"AccelU", [](auto& s) { keys::SetUpgradeLevel(1, keys::UpgradeKind::Accel, 10, s); }, [&](auto& s) { return str(keys::UpgradeLevel(1, keys::UpgradeKind::Accel, s)); }, "AccelU1", "int", "10"},
        {"EnginePrice", [](auto& s) { keys::SetUpgradePrice(2, keys::UpgradeKind::Engine, 50, s); }, [&](auto& s) { return str(keys::UpgradePrice(2, keys::UpgradeKind::Engine, s)); }, "EnginePrice2", "int", "50"},
        {"SuspentionPrice", [](auto& s) { keys::SetUpgradePrice(2, keys::UpgradeKind::Suspention, 51, s); }, [&](auto& s) { return str(keys::UpgradePrice(2, keys::UpgradeKind::Suspention, s)); }, "SuspentionPrice2", "int", "51"},
        {"WheelsPrice", [](auto& s) { keys::SetUpgradePrice(2, keys::UpgradeKind::Wheels, 52, s); }, [&](auto& s) { return str(keys::UpgradePrice(2, keys::UpgradeKind::Wheels, s)); }, "WheelsPrice2", "int", "52"},
        {"AccelPrice", [](auto& s) { keys::SetUpgradePrice(2, keys::UpgradeKind::Accel, 53, s); }, [&](auto& s) { return str(keys::UpgradePrice(2, keys::UpgradeKind::Accel, s)); }, "AccelPrice2", "int", "53"},
        {"CarLvl", [](auto& s) { keys::SetCarLevelPoints(0, 3, s); }, [&](auto& s) { return str(keys::CarLevelPoints(0, s)); }, "CarLvl0", "int", "3"},
        {"CarColor1", [](auto& s) { keys::SetCarColor1(6, 68, s); }, [&](auto& s) { return str(keys::CarColor1(6, s)); }, "CarColor16", "int", "68"},
        {"CarColor2", [](auto& s) { keys::SetCarColor2(5, 17, s); }, [&](auto& s) { return str(keys::CarColor2(5, s)); }, "CarColor25", "int", "17"},
        {"Level", [](auto& s) { keys::SetLevelOpen(12, s); }, [&](auto& s) { return str(int(keys::LevelOpen(12, s))); }, "Level12", "int", "1"},
        {"TimeRecordLevel", [](auto& s) { keys::SetRecordTime(12, 83.5f, s); }, [&](auto& s) { return str(keys::RecordTime(12, s)); }, "TimeRecordLevel12", "float", "83.5"},
        {"MedalLevel", [](auto& s) { keys::SetRecordMedal(12, 4, s); }, [&](auto& s) { return str(keys::RecordMedal(12, s)); }, "MedalLevel12", "int", "4"},
        {"Mission", [](auto& s) { keys::SetMissionCompleted(2, 1, s); }, [&](auto& s) { return str(int(keys::MissionCompleted(2, 1, s))); }, "Mission21", "int", "1"},
        {"Mission cleared", [](auto& s) { keys::ClearMissionCompleted(1, 2, s); }, [&](auto& s) { return str(int(keys::MissionCompleted(12, s))); }, "Mission12", "int", "0"},
        {"Mission by number", [](auto& s) { keys::SetMissionCompleted(1, 2, s); }, [&](auto& s) { return str(int(keys::MissionCompleted(12, s))); }, "Mission12", "int", "1"},
        {"Boss", [](auto& s) { keys::SetBossBeaten(2, s); }, [&](auto& s) { return str(int(keys::BossBeaten(2, s))); }, "Boss2", "int", "1"},
        {"BossRewardSideDecal", [](auto& s) { keys::SetBossRewardUnlocked(1, s); }, [&](auto& s) { return str(int(keys::BossRewardUnlocked(1, s))); }, "BossRewardSideDecal1", "int", "1"},
        {"LevelType", [](auto& s) { keys::SetRaceGround("Gravi", s); }, [](auto& s) { return keys::RaceGround(s); }, "LevelType", "string", "Gravi"},
        {"WatherParticles", [](auto& s) { keys::SetRaceWeather(2, s); }, [&](auto& s) { return str(keys::RaceWeather(s)); }, "WatherParticles", "int", "2"},
        {"Wather", [](auto& s) { keys::SetRaceSky(1, s); }, [&](auto& s) { return str(keys::RaceSky(s)); }, "Wather", "int", "1"},
        {"GhostRecording", [](auto& s) { keys::SetGhostRecording(true, s); }, [&](auto& s) { return str(int(keys::GhostRecording(s))); }, "GhostRecording", "int", "1"},
        {"PersonalBests", [](auto& s) { keys::SetPersonalBestsText(4, "50.5,2026-12-24,3", s); }, [](auto& s) { return keys::PersonalBestsText(4, s); }, "PersonalBests4", "string", "50.5,2026-12-24,3"},
        {"GhostShow", [](auto& s) { keys::SetGhostShow(true, s); }, [&](auto& s) { return str(int(keys::GhostShow(s))); }, "GhostShow", "int", "1"},
        {"GhostIDRecord", [](auto& s) { keys::SetGhostCar(3, 5, s); }, [&](auto& s) { return str(keys::GhostCar(3, s)); }, "GhostIDRecord3", "int", "5"},
        {"mt", [](auto& s) { keys::SetSlotKind(2, "DriveDistance", s); }, [](auto& s) { return keys::SlotKind(2, s); }, "m2mt", "string", "DriveDistance"},
        {"mct", [](auto& s) { keys::SetSlotQualifier(2, "Forest", s); }, [](auto& s) { return keys::SlotQualifier(2, s); }, "m2mct", "string", "Forest"},
        {"Count", [](auto& s) { keys::SetSlotProgress(3, 40, s); }, [&](auto& s) { return str(keys::SlotProgress(3, s)); }, "m3Count", "int", "40"},
        {"CountM", [](auto& s) { keys::SetSlotTarget(3, 100, s); }, [&](auto& s) { return str(keys::SlotTarget(3, s)); }, "m3CountM", "int", "100"},
        {"AddCountM", [](auto& s) { keys::SetSlotBinding(1, 6, s); }, [&](auto& s) { return str(keys::SlotBinding(1, s)); }, "m1AddCountM", "int", "6"},
        {"Prize", [](auto& s) { keys::SetSlotPrize(1, 250, s); }, [&](auto& s) { return str(keys::SlotPrize(1, s)); }, "m1Prize", "int", "250"},
        {"mStat", [](auto& s) { keys::SetSlotPrizeTaken(1, true, s); }, [&](auto& s) { return str(int(keys::SlotPrizeTaken(1, s))); }, "mStat1", "int", "1"},
        {"FirstStart", [](auto& s) { keys::SetPaintDefaultsWritten(s); }, [&](auto& s) { return str(int(keys::PaintDefaultsWritten(s))); }, "FirstStart", "int", "1"},
        {"Tutorial", [](auto& s) { keys::SetTutorialStage(2, s); }, [&](auto& s) { return str(keys::TutorialStage(s)); }, "Tutorial", "int", "2"},
        {"tutorialUpgrade", [](auto& s) { keys::SetUpgradeHintClosed(s); }, [&](auto& s) { return str(int(keys::UpgradeHintClosed(s))); }, "tutorialUpgrade", "int", "1"},
        {"PlayerName", [](auto& s) { keys::SetPlayerName("Alex", s); }, [](auto& s) { return keys::PlayerName(s); }, "PlayerName", "string", "Alex"},
        {"Localis", [](auto& s) { keys::SetLanguage("Russian", s); }, [](auto& s) { return keys::Language(s); }, "Localis", "string", "Russian"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::SaveStore store;
        c.write(store);
        const auto all = store.Snapshot();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].first, c.key);
        EXPECT_EQ(core::ValueTypeName(all[0].second), c.type);
        EXPECT_EQ(core::ValueText(all[0].second), c.value);
        EXPECT_EQ(c.read(store), c.value);
    }
}

// The readers of keys that writers outside the game set (or that a profile
// holds from elsewhere), and the presence tests.
TEST(SaveKeys, ReadersOfForeignAndMissingKeys) {
    core::SaveStore store;
    EXPECT_EQ(keys::TintColor(2, store), std::nullopt); // no tint bought
    EXPECT_FALSE(keys::HasPlayerName(store));
    EXPECT_FALSE(keys::HasDailyMissions(store));
    EXPECT_FALSE(keys::MusicOff(store));
    EXPECT_FALSE(keys::SoundEffectsOff(store));
    EXPECT_EQ(keys::FrameRateTarget(store), 30);
    EXPECT_FALSE(keys::FullScreen(store));
    EXPECT_EQ(keys::Volume(keys::SoundKind::Effects, store), 1.0f) << "a missing key is full volume";
    EXPECT_EQ(keys::Volume(keys::SoundKind::Music, store), 1.0f);
    EXPECT_EQ(keys::KeyBinding(keys::DriveAction::Gas, store), 0);
    EXPECT_EQ(keys::FuelCapacity(1, store), 0.0f);
    EXPECT_EQ(keys::RewardBonusPercent(1, store), 0);

    store.SetInt("TintColor2", 0); // palette colour 0 is a bought tint too
    store.SetString("PlayerName", "");
    store.SetString("m1mt", "");
    store.SetInt("Music", 1);
    store.SetInt("SFX", 1);
    store.SetInt("FpsTarget", 1);
    store.SetFloat("Gass1", 40.5f);
    store.SetInt("TopDecalBonus1", 5);
    store.SetInt("SideDecalBonus1", 10);
    store.SetInt("RimBonus1", 15);
    store.SetInt("VinilTopColor1", 102);
    store.SetInt("VinilSideColor1", 9);
    EXPECT_EQ(keys::TintColor(2, store), 0);
    EXPECT_TRUE(keys::HasPlayerName(store));
    EXPECT_TRUE(keys::HasDailyMissions(store));
    EXPECT_TRUE(keys::MusicOff(store));
    EXPECT_TRUE(keys::SoundEffectsOff(store));
    EXPECT_EQ(keys::FrameRateTarget(store), 60);
    store.SetInt("FpsTarget", 2); // not a choice the options make: the target stays
    EXPECT_EQ(keys::FrameRateTarget(store), 0);
    keys::SetFullScreen(true, store);
    EXPECT_EQ(store.GetInt("FullScreen"), 1);
    keys::SetVolume(keys::SoundKind::Music, 0.25f, store);
    EXPECT_EQ(store.GetInt("VolumeCut2"), 75);
    EXPECT_EQ(keys::Volume(keys::SoundKind::Music, store), 0.25f);
    EXPECT_EQ(keys::Volume(keys::SoundKind::Effects, store), 1.0f);
    keys::SetVolume(keys::SoundKind::Effects, 7.0f, store);
    EXPECT_EQ(keys::Volume(keys::SoundKind::Effects, store), 1.0f) << "held to the ends";
    store.SetInt("VolumeCut1", 250); // a damaged value
    EXPECT_EQ(keys::Volume(keys::SoundKind::Effects, store), 0.0f);
    keys::SetKeyBinding(keys::DriveAction::TiltRight, 15, store);
    EXPECT_EQ(store.GetInt("KeyBind4"), 15);
    store.SetInt("KeyBind1", -3);
    EXPECT_EQ(keys::KeyBinding(keys::DriveAction::Gas, store), 0);
    EXPECT_EQ(keys::FuelCapacity(1, store), 40.5f);
    EXPECT_EQ(keys::RewardBonusPercent(1, store), 30);
    EXPECT_EQ(keys::VinilTopColor(1, store), 102);
    EXPECT_EQ(keys::VinilSideColor(1, store), 9);
}

// Ghosts are on when the developer setting or the player's option is exactly
// 1; a missing key, 0 or any other value is off.
TEST(SaveKeys, GhostsOnIsEitherSettingAtOne) {
    const struct {
        std::optional<int> recording, show;
        bool on;
    } cases[] = {
        {std::nullopt, std::nullopt, false}, {0, 0, false}, {1, std::nullopt, true}, {std::nullopt, 1, true},
        {0, 1, true},                        {1, 0, true},  {2, 2, false},          {1, 1, true},
    };
    for (const auto& c : cases) {
        core::SaveStore store;
        if (c.recording) store.SetInt("GhostRecording", *c.recording);
        if (c.show) store.SetInt("GhostShow", *c.show);
        EXPECT_EQ(keys::GhostsOn(store), c.on) << c.recording.value_or(-1) << " " << c.show.value_or(-1);
    }
}

TEST(SaveKeys, AccessorsUseTheCurrentStoreByDefault) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    keys::SetCurrentCar(3);
    EXPECT_EQ(store.GetInt("CurrentCar"), 3);
    EXPECT_EQ(keys::CurrentCar(), 3);
    core::SaveStore::SetCurrent(nullptr);
}

} // namespace
