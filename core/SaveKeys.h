#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Keys.h"
#include "core/SaveStore.h"

namespace core {

// The value type a key is stored with. Reading a key with another type's
// getter yields that getter's default, so the type is part of the save format.
enum class KeyType { Int, Float, String };

// How numbers join a key's stem to form the stored name.
enum class KeyForm {
    Plain,       // the stem alone: "Coins"
    Numbered,    // stem + one number (car id, level, boss, group, class, item, slot): "EngineU3"
    BossMission, // stem + boss number + mission number: "Mission21"
    CarItem,     // car id + stem + item: "3TopDecal7"
    Slot,        // "m" + daily slot + stem: "m2Count"
    Instance,    // stem, or stem + "_" + instance id for instances other than 0
};

// One key of the save store as the game declares it: the stem every stored
// name starts from, its type, how numbers are added, the value a missing key
// reads as (in the text `prefs dump` prints) and what the value means.
struct KeyDef {
    std::string_view stem;
    KeyType type;
    KeyForm form;
    std::string_view defaultValue;
    std::string_view meaning;

    // The stored name for this key's form; the numbers a form does not use
    // are ignored.
    Key Of() const;
    Key Of(std::int32_t number) const;
    Key Of(std::int32_t first, std::int32_t second) const;
};

// Every key the game stores, declared once. The stems and types are the save
// format of existing profiles: never rename one or change its type.
// X(constant, stem, type, form, default, meaning)
#define CRESTLINE_SAVE_KEYS(X)                                                                                         \
    /* coins and rewards */                                                                                            \
    X(Coins, "Coins", Int, Plain, "0", "The player's coin balance.")                                                   \
    X(WinE, "WinE", Float, Plain, "0", "Coins paid by the last map-race finish, for a double reward; 0 once paid.")    \
    X(LoongCoins, "LoongCoins", Int, Plain, "0", "Coins paid by the last long-level run, for a double reward.")        \
    X(CaseAds, "CaseAds", Int, Plain, "0", "Advert-case openings left in the current period.")                         \
    X(NextAds, "NextAds", Int, Plain, "0", "Garage arrivals since the last full-screen advert.")                       \
    X(AdsOn, "AdsOn", Int, Plain, "0", "Non-zero: banner adverts switched off.")                                       \
    X(VKjoin, "VKjoin", Int, Plain, "0", "1: the player joined the community page.")                                   \
    X(askVKjoin, "askVKjoin", Int, Plain, "0", "1: never show the community-page prompt again.")                       \
    X(openVkWindow, "openVkWindow", Int, Plain, "0", "Starts counted towards the next community-page prompt.")         \
    X(askRate, "askRate", Int, Plain, "0", "1: never show the rating prompt again.")                                   \
    X(openRatewindow, "openRatewindow", Int, Plain, "0", "Starts counted towards the next rating prompt.")             \
    X(TimedRewardsTime, "TimedRewardsTime", String, Instance, "", "Start of a timed-reward countdown's period.")       \
    /* cars, upgrades and car level */                                                                                 \
    X(CurrentCar, "CurrentCar", Int, Plain, "0", "Car id chosen for racing.")                                          \
    X(Car, "Car", Int, Numbered, "0", "Per car: 1 = owned.")                                                           \
    X(CarGr, "CarGr", Int, Numbered, "0", "Per car group: 1 = open, its cars can be bought.")                          \
    X(CarPrice, "CarPrice", Int, Numbered, "0", "Per car: purchase price.")                                            \
    X(EngineU, "EngineU", Int, Numbered, "0", "Per car: engine upgrade level, 0-10.")                                  \
    X(SuspentionU, "SuspentionU", Int, Numbered, "0", "Per car: suspension upgrade level, 0-10.")                      \
    X(WheelsU, "WheelsU", Int, Numbered, "0", "Per car: wheels (grip) upgrade level, 0-10.")                           \
    X(AccelU, "AccelU", Int, Numbered, "0", "Per car: acceleration upgrade level, 0-10.")                              \
    X(EnginePrice, "EnginePrice", Int, Numbered, "0", "Per car: price of the next engine level.")                      \
    X(SuspentionPrice, "SuspentionPrice", Int, Numbered, "0", "Per car: price of the next suspension level.")          \
    X(WheelsPrice, "WheelsPrice", Int, Numbered, "0", "Per car: price of the next wheels level.")                      \
    X(AccelPrice, "AccelPrice", Int, Numbered, "0", "Per car: price of the next acceleration level.")                  \
    X(GassU, "GassU", Int, Numbered, "0", "Per car: fuel-tank level of the class-based car screen.")                   \
    X(GassPrice, "GassPrice", Int, Numbered, "0", "Per car: price of the next fuel-tank level.")                       \
    X(Gass, "Gass", Float, Numbered, "0", "Per car: fuel capacity.")                                                   \
    X(CarLvl, "CarLvl", Int, Numbered, "0", "Per car: car level points.")                                              \
    X(CurrentClass, "CurrentClass", Int, Plain, "0", "Car class chosen on the class-based car screen.")                \
    X(OpenedClass, "OpenedClass", Int, Numbered, "0", "Per class: 1 = opened on the class-based car screen.")          \
    /* car appearance, per car */                                                                                      \
    X(CarColor1, "CarColor1", Int, Numbered, "0", "Palette index of the primary body colour.")                         \
    X(CarColor2, "CarColor2", Int, Numbered, "0", "Palette index of the secondary body colour.")                       \
    X(TintColor, "TintColor", Int, Numbered, "0", "Palette index of the window tint; missing = no tint bought.")       \
    X(VinilTop, "VinilTop", Int, Numbered, "0", "Fitted roof vinyl.")                                                  \
    X(VinilSide, "VinilSide", Int, Numbered, "0", "Fitted side vinyl.")                                                \
    X(VinilTopColor, "VinilTopColor", Int, Numbered, "0", "Palette index of the roof vinyl colour.")                   \
    X(VinilSideColor, "VinilSideColor", Int, Numbered, "0", "Palette index of the side vinyl colour.")                 \
    X(SpecialDecal, "SpecialDecal", Int, Numbered, "0", "Special side-vinyl choice of the fitted side vinyl.")         \
    X(TopDecalBonus, "TopDecalBonus", Int, Numbered, "0", "Reward bonus percent of the fitted roof vinyl.")            \
    X(SideDecalBonus, "SideDecalBonus", Int, Numbered, "0", "Reward bonus percent of the fitted side vinyl.")          \
    X(RimBonus, "RimBonus", Int, Numbered, "0", "Reward bonus percent of the fitted rims.")                            \
    X(RimID, "RimID", Int, Numbered, "0", "Fitted rim model.")                                                         \
    X(RimColor1, "RimColor1", Int, Numbered, "0", "Palette index of the rim's first colour.")                          \
    X(RimColor2, "RimColor2", Int, Numbered, "0", "Palette index of the rim's second colour and centre disc.")         \
    X(TopDecal, "TopDecal", Int, CarItem, "0", "1 = roof vinyl item unlocked for the car (item alone: global).")       \
    X(SideDecal, "SideDecal", Int, CarItem, "0", "1 = side vinyl item unlocked for the car (item alone: global).")     \
    X(RimsLock, "RimsLock", Int, CarItem, "0", "1 = rim item unlocked for the car (item alone: global).")              \
    /* levels, races and missions */                                                                                   \
    X(Level, "Level", Int, Numbered, "0", "Per level: 1 = open on the map.")                                           \
    X(TimeRecordLevel, "TimeRecordLevel", Float, Numbered, "0", "Per level: best time in seconds; 0 = no record.")     \
    X(MedalLevel, "MedalLevel", Int, Numbered, "0", "Per level: medal of the record run, 1 bronze to 4 platinum.")     \
    X(LevelType, "LevelType", String, Plain, "", "Ground kind of the race about to be played (Dirt, Gravi, Snow).")    \
    X(WatherParticles, "WatherParticles", Int, Plain, "0", "Weather of the coming race: 0 sunny, 1 rain, 2 snow.")     \
    X(Wather, "Wather", Int, Plain, "0", "Sky of the race about to be played: 0 sunny, 1 rainy.")                      \
    X(Mission, "Mission", Int, BossMission, "0", "Per boss and mission: 1 = level mission completed.")                 \
    X(Boss, "Boss", Int, Numbered, "0", "Per boss: 1 = beaten.")                                                       \
    X(BossRewardTopDecal, "BossRewardTopDecal", Int, Numbered, "0", "Boss reward roof-vinyl item flag.")               \
    X(BossRewardSideDecal, "BossRewardSideDecal", Int, Numbered, "0", "Boss reward side-vinyl item flag.")             \
    X(BossRewardRims, "BossRewardRims", Int, Numbered, "0", "Boss reward rim item flag.")                              \
    X(LoongLevelRecord, "LoongLevelRecord", Float, Numbered, "0", "Per long level: best distance in metres.")          \
    X(PersonalBests, "PersonalBests", String, Numbered, "",                                                          \
      "Per level: the five best finishes, best first, as seconds,date,car entries joined by ';'.")                     \
    /* replays */                                                                                                      \
    X(GhostRecording, "GhostRecording", Int, Plain, "0", "1 = ghost recording and playback on.")                       \
    X(GhostIDRecord, "GhostIDRecord", Int, Numbered, "0", "Per level: car id of the stored record run.")               \
    X(GhostShow, "GhostShow", Int, Plain, "0", "1 = the player's Ghost option: race the record run's ghost.")        \
    /* daily missions, slots 1-3 */                                                                                    \
    X(SlotKind, "mt", String, Slot, "", "Mission kind of the slot (a MissionType name); absent in slot 1: none yet.")  \
    X(SlotQualifier, "mct", String, Slot, "", "Qualifier of the slot (a MissionCountType name).")                      \
    X(SlotCount, "Count", Int, Slot, "0", "Progress of the slot.")                                                     \
    X(SlotCountM, "CountM", Int, Slot, "0", "Target of the slot.")                                                     \
    X(SlotAddCountM, "AddCountM", Int, Slot, "0", "Car id or level number the slot's mission is bound to.")            \
    X(SlotPrize, "Prize", Int, Slot, "0", "Coin prize of the slot.")                                                   \
    X(mStat, "mStat", Int, Numbered, "0", "Per slot: 1 = prize taken.")                                                \
    /* settings, tutorial and profile */                                                                               \
    X(FirstStart, "FirstStart", Int, Plain, "0", "1 = first-run paint defaults written.")                              \
    X(Tutorial, "Tutorial", Int, Plain, "0", "Onboarding stage: 0 new player, 1 name entered, 2 first case given.")    \
    X(tutorialUpgrade, "tutorialUpgrade", Int, Plain, "0", "1 = the garage upgrade hint is closed for good.")          \
    X(PlayerName, "PlayerName", String, Plain, "", "The player's name; missing = \"Player\" in results.")              \
    X(Localis, "Localis", String, Plain, "", "Interface language name.")                                               \
    X(SystemLangSet, "SystemLangSet", Int, Plain, "0", "1 = the device language has been applied once.")               \
    X(Music, "Music", Int, Plain, "0", "1 = music off.")                                                               \
    X(SFX, "SFX", Int, Plain, "0", "1 = sound effects off.")                                                           \
    X(Crowd, "Crowd", Int, Plain, "0", "1 = trackside crowds hidden.")                                                 \
    X(HDBG, "HDBG", Int, Plain, "0", "1 = low-detail backdrop.")                                                       \
    X(ScreenRes, "ScreenRes", Int, Plain, "0", "1 = render at half the screen resolution.")                            \
    X(ShadowQuality, "ShadowQuality", Int, Plain, "0", "Shadow quality: 0 projected, 1 flat plane, 2 none.")           \
    X(CarQuality, "CarQuality", Int, Plain, "0", "Car detail level chosen on the settings slider.")                    \
    X(RealtimeShadows, "RealtimeShadows", Int, Plain, "0", "1 = real-time shadows off.")                               \
    X(FpsTarget, "FpsTarget", Int, Plain, "0", "1 = 60 frames per second, 0 = 30.")                                    \
    X(WorldQuality, "WorldQuality", Int, Plain, "0", "1 = high-detail world objects hidden.")                         \
    X(FpsMeter, "FpsMeter", Int, Plain, "0", "1 = the frame counter shows in races.")                                   \
    /* desktop */                                                                                                      \
    X(FullScreen, "FullScreen", Int, Plain, "0", "1 = the desktop game fills the screen, 0 = in a window.")          \
    X(VolumeCut, "VolumeCut", Int, Numbered, "0",                                                                      \
      "Per sound kind (1 sound effects, 2 music): percent below full volume, 0 = full.")                               \
    X(KeyBind, "KeyBind", Int, Numbered, "0",                                                                          \
      "Per driving action (1 gas, 2 brake, 3 tilt left, 4 tilt right): SDL scancode of its key, 0 = the default keys.")

namespace keys {

#define CRESTLINE_DECLARE_KEY(name, stem, type, form, def, meaning)                                                    \
    inline constexpr KeyDef k##name{stem, KeyType::type, KeyForm::form, def, meaning};
CRESTLINE_SAVE_KEYS(CRESTLINE_DECLARE_KEY)
#undef CRESTLINE_DECLARE_KEY

#define CRESTLINE_LIST_KEY(name, stem, type, form, def, meaning) k##name,
inline constexpr KeyDef kCatalogue[] = {CRESTLINE_SAVE_KEYS(CRESTLINE_LIST_KEY)};
#undef CRESTLINE_LIST_KEY

// The catalogue entry with this stem, or nullptr.
const KeyDef* Find(std::string_view stem);

// The four upgrade kinds of a car, each with its level and price key.
enum class UpgradeKind { Engine, Suspention, Wheels, Accel };
inline constexpr UpgradeKind kUpgradeKinds[] = {UpgradeKind::Engine, UpgradeKind::Suspention, UpgradeKind::Wheels,
                                                UpgradeKind::Accel};
const KeyDef& UpgradeLevelKey(UpgradeKind kind);
const KeyDef& UpgradePriceKey(UpgradeKind kind);

// Typed readers and writers of the keys the game uses most. Each works on the
// store it is given, the process's store by default; the key each one uses is
// named in its comment.

// Coins, WinE, NextAds
std::int32_t Coins(const SaveStore& store = Prefs());
void SetCoins(std::int32_t coins, SaveStore& store = Prefs());
float LastReward(const SaveStore& store = Prefs());
void SetLastReward(float coins, SaveStore& store = Prefs());
std::int32_t NextAds(const SaveStore& store = Prefs());
void SetNextAds(std::int32_t arrivals, SaveStore& store = Prefs());

// CurrentCar: the one record of the car chosen to race, for the garage and
// every race scene.
std::int32_t CurrentCar(const SaveStore& store = Prefs());
void SetCurrentCar(std::int32_t car, SaveStore& store = Prefs());

// Car + car id, CarGr + group, CarPrice + car id
bool CarOwned(std::int32_t car, const SaveStore& store = Prefs());
void SetCarOwned(std::int32_t car, SaveStore& store = Prefs());
bool CarGroupOpen(std::int32_t group, const SaveStore& store = Prefs());
void SetCarGroupOpen(std::int32_t group, SaveStore& store = Prefs());
std::int32_t CarPrice(std::int32_t car, const SaveStore& store = Prefs());
void SetCarPrice(std::int32_t car, std::int32_t price, SaveStore& store = Prefs());

// EngineU / SuspentionU / WheelsU / AccelU + car id, and their prices
std::int32_t UpgradeLevel(std::int32_t car, UpgradeKind kind, const SaveStore& store = Prefs());
void SetUpgradeLevel(std::int32_t car, UpgradeKind kind, std::int32_t level, SaveStore& store = Prefs());
std::int32_t UpgradePrice(std::int32_t car, UpgradeKind kind, const SaveStore& store = Prefs());
void SetUpgradePrice(std::int32_t car, UpgradeKind kind, std::int32_t price, SaveStore& store = Prefs());

// Gass + car id, CarLvl + car id
float FuelCapacity(std::int32_t car, const SaveStore& store = Prefs());
std::int32_t CarLevelPoints(std::int32_t car, const SaveStore& store = Prefs());
void SetCarLevelPoints(std::int32_t car, std::int32_t points, SaveStore& store = Prefs());

// CarColor1, CarColor2, TintColor, VinilTopColor, VinilSideColor + car id
std::int32_t CarColor1(std::int32_t car, const SaveStore& store = Prefs());
void SetCarColor1(std::int32_t car, std::int32_t color, SaveStore& store = Prefs());
std::int32_t CarColor2(std::int32_t car, const SaveStore& store = Prefs());
void SetCarColor2(std::int32_t car, std::int32_t color, SaveStore& store = Prefs());
// Empty while the car has no tint bought.
std::optional<std::int32_t> TintColor(std::int32_t car, const SaveStore& store = Prefs());
std::int32_t VinilTopColor(std::int32_t car, const SaveStore& store = Prefs());
std::int32_t VinilSideColor(std::int32_t car, const SaveStore& store = Prefs());
// TopDecalBonus + SideDecalBonus + RimBonus of the car, in percent.
std::int32_t RewardBonusPercent(std::int32_t car, const SaveStore& store = Prefs());

// Level, TimeRecordLevel, MedalLevel + level number; Mission + boss + mission
bool LevelOpen(std::int32_t level, const SaveStore& store = Prefs());
void SetLevelOpen(std::int32_t level, SaveStore& store = Prefs());
// 0 while the level has no record.
float RecordTime(std::int32_t level, const SaveStore& store = Prefs());
void SetRecordTime(std::int32_t level, float seconds, SaveStore& store = Prefs());
// 0 none, 1 bronze ... 4 platinum.
std::int32_t RecordMedal(std::int32_t level, const SaveStore& store = Prefs());
void SetRecordMedal(std::int32_t level, std::int32_t medal, SaveStore& store = Prefs());
bool MissionCompleted(std::int32_t boss, std::int32_t mission, const SaveStore& store = Prefs());
void SetMissionCompleted(std::int32_t boss, std::int32_t mission, SaveStore& store = Prefs());
void ClearMissionCompleted(std::int32_t boss, std::int32_t mission, SaveStore& store = Prefs());
// The same key named by the one number "boss then mission" (12 for boss 1, mission 2).
bool MissionCompleted(std::int32_t concatenated, const SaveStore& store = Prefs());

// Boss + boss number; BossRewardSideDecal + boss number (1: that boss's reward
// vinyls and rims are unlocked)
bool BossBeaten(std::int32_t boss, const SaveStore& store = Prefs());
void SetBossBeaten(std::int32_t boss, SaveStore& store = Prefs());
bool BossRewardUnlocked(std::int32_t boss, const SaveStore& store = Prefs());
void SetBossRewardUnlocked(std::int32_t boss, SaveStore& store = Prefs());

// LoongLevelRecord + long level number (0 while the level has no record); LoongCoins
float LongLevelRecord(std::int32_t level, const SaveStore& store = Prefs());
void SetLongLevelRecord(std::int32_t level, float metres, SaveStore& store = Prefs());
std::int32_t LongRunCoins(const SaveStore& store = Prefs());
void SetLongRunCoins(std::int32_t coins, SaveStore& store = Prefs());

// LevelType, WatherParticles, Wather: the race about to be played.
std::string RaceGround(const SaveStore& store = Prefs());
void SetRaceGround(std::string_view groundKind, SaveStore& store = Prefs());
std::int32_t RaceWeather(const SaveStore& store = Prefs());
void SetRaceWeather(std::int32_t weather, SaveStore& store = Prefs());
std::int32_t RaceSky(const SaveStore& store = Prefs());
void SetRaceSky(std::int32_t sky, SaveStore& store = Prefs());

// PersonalBests + level number: the stored text (see core/PersonalBests.h)
std::string PersonalBestsText(std::int32_t level, const SaveStore& store = Prefs());
void SetPersonalBestsText(std::int32_t level, std::string_view text, SaveStore& store = Prefs());

// GhostRecording, GhostShow; GhostIDRecord + level number
bool GhostRecording(const SaveStore& store = Prefs());
void SetGhostRecording(bool on, SaveStore& store = Prefs());
bool GhostShow(const SaveStore& store = Prefs());
void SetGhostShow(bool on, SaveStore& store = Prefs());
// The one question every recorder, ghost and finish asks: the developer
// setting GhostRecording or the player's option GhostShow is 1.
bool GhostsOn(const SaveStore& store = Prefs());
std::int32_t GhostCar(std::int32_t level, const SaveStore& store = Prefs());
void SetGhostCar(std::int32_t level, std::int32_t car, SaveStore& store = Prefs());

// Daily-mission slots 1-3: m<slot>mt, mct, Count, CountM, AddCountM, Prize; mStat + slot
bool HasDailyMissions(const SaveStore& store = Prefs());
std::string SlotKind(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotKind(std::int32_t slot, std::string_view kind, SaveStore& store = Prefs());
std::string SlotQualifier(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotQualifier(std::int32_t slot, std::string_view qualifier, SaveStore& store = Prefs());
std::int32_t SlotProgress(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotProgress(std::int32_t slot, std::int32_t count, SaveStore& store = Prefs());
std::int32_t SlotTarget(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotTarget(std::int32_t slot, std::int32_t count, SaveStore& store = Prefs());
std::int32_t SlotBinding(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotBinding(std::int32_t slot, std::int32_t value, SaveStore& store = Prefs());
std::int32_t SlotPrize(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotPrize(std::int32_t slot, std::int32_t coins, SaveStore& store = Prefs());
bool SlotPrizeTaken(std::int32_t slot, const SaveStore& store = Prefs());
void SetSlotPrizeTaken(std::int32_t slot, bool taken, SaveStore& store = Prefs());

// FirstStart, Tutorial, tutorialUpgrade
bool PaintDefaultsWritten(const SaveStore& store = Prefs());
void SetPaintDefaultsWritten(SaveStore& store = Prefs());
std::int32_t TutorialStage(const SaveStore& store = Prefs());
void SetTutorialStage(std::int32_t stage, SaveStore& store = Prefs());
bool UpgradeHintClosed(const SaveStore& store = Prefs());
void SetUpgradeHintClosed(SaveStore& store = Prefs());

// PlayerName, Localis, Music, SFX
bool HasPlayerName(const SaveStore& store = Prefs());
std::string PlayerName(const SaveStore& store = Prefs());
void SetPlayerName(std::string_view name, SaveStore& store = Prefs());
std::string Language(const SaveStore& store = Prefs());
void SetLanguage(std::string_view language, SaveStore& store = Prefs());
bool SystemLanguageApplied(const SaveStore& store = Prefs());
void SetSystemLanguageApplied(SaveStore& store = Prefs());
bool MusicOff(const SaveStore& store = Prefs());
bool SoundEffectsOff(const SaveStore& store = Prefs());

// FpsTarget
// Frames per second the stored choice asks for: 30 for 0 (and a missing key),
// 60 for 1, 0 for any other value (keep whatever target there is).
std::int32_t FrameRateTarget(const SaveStore& store = Prefs());
void SetFrameRateTarget(bool sixty, SaveStore& store = Prefs());

// Music, SFX as switches of the options
void SetMusicOff(bool off, SaveStore& store = Prefs());
void SetSoundEffectsOff(bool off, SaveStore& store = Prefs());

// ScreenRes, HDBG, ShadowQuality, WorldQuality: the raw stored values (companions
// act on 0 and 1 only and leave anything else alone)
bool HalfResolution(const SaveStore& store = Prefs());
void SetHalfResolution(bool half, SaveStore& store = Prefs());
std::int32_t BackdropDetail(const SaveStore& store = Prefs());
void SetLowDetailBackdrop(bool low, SaveStore& store = Prefs());
std::int32_t ShadowQuality(const SaveStore& store = Prefs());
void SetShadowQuality(std::int32_t quality, SaveStore& store = Prefs());
std::int32_t WorldDetail(const SaveStore& store = Prefs());
// Crowd: 1 = the trackside crowds are switched off
bool CrowdsOff(const SaveStore& store = Prefs());
void SetCrowdsOff(bool off, SaveStore& store = Prefs());
// FpsMeter: 1 = the frame counter shows in races
bool FpsMeterShown(const SaveStore& store = Prefs());

// VolumeCut, KeyBind
enum class SoundKind : std::int32_t { Effects = 1, Music = 2 };
// The volume (0..1) the player chose for a kind of sound; out-of-range values are held to the ends.
float Volume(SoundKind kind, const SaveStore& store = Prefs());
void SetVolume(SoundKind kind, float volume, SaveStore& store = Prefs());
enum class DriveAction : std::int32_t { Gas = 1, Brake = 2, TiltLeft = 3, TiltRight = 4 };
// The scancode bound to a driving action, 0 for the default keys.
std::int32_t KeyBinding(DriveAction action, const SaveStore& store = Prefs());
void SetKeyBinding(DriveAction action, std::int32_t scancode, SaveStore& store = Prefs());

// FullScreen
bool FullScreen(const SaveStore& store = Prefs());
void SetFullScreen(bool on, SaveStore& store = Prefs());

} // namespace keys
} // namespace core
