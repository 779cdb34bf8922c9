/*
 * Turns a key's declaration and the caller's numbers into a stored name, and reads or writes that
 * name with the type it was declared with. UpgradeLevel for car 3 and Engine, for example, picks
 * kEngineU, KeyDef::Of builds "EngineU3", and GetInt fetches the value. Nothing is cached here, so
 * a reader and its writer meet only through the store and must agree on key and type. Apart from
 * volumes and key bindings, numbers are stored as given, which leaves their ranges to the callers.
 */
#include "core/SaveKeys.h"

#include <algorithm>
#include <cmath>

namespace core {

// Does not look at the form: a Plain key gets its full name here, while a Numbered one would get
// its bare stem, which is a different key from that of any car or level.
Key KeyDef::Of() const { return Key(stem); }

// The form decides where the number goes: kEngineU.Of(3) is "EngineU3", kSlotCount.Of(2) is
// "m2Count", and a Plain key drops the number.
Key KeyDef::Of(std::int32_t number) const {
    switch (form) {
    case KeyForm::Plain:
        return Key(stem);
    case KeyForm::Slot:
        return SlotKey(number, stem);
    case KeyForm::Instance:
        return InstanceKey(stem, number);
    case KeyForm::Numbered:
    case KeyForm::BossMission:
    case KeyForm::CarItem:
        break; // one number: stem + number (the global item flags of CarItem keys)
    }
    return Key(stem, number);
}

// BossMission joins both numbers without a separator, so Of(2, 1) gives "Mission21", the same name
// as Of(21). CarItem puts the first number before the stem: car 3 and item 7 give "3TopDecal7".
Key KeyDef::Of(std::int32_t first, std::int32_t second) const {
    switch (form) {
    case KeyForm::BossMission: {
        Key key(stem, first);
        key.Append(second);
        return key;
    }
    case KeyForm::CarItem:
        return CarItemKey(first, stem, second);
    // The remaining forms take at most one number, so the second is dropped.
    default:
        return Of(first);
    }
}

namespace keys {

// Matches the bare stem exactly: "EngineU" is found, "EngineU3" is not. The result points into
// kCatalogue, whose entries are copies of the k constants, so compare stems and not addresses.
const KeyDef* Find(std::string_view stem) {
    for (const KeyDef& def : kCatalogue)
        if (def.stem == stem) return &def;
    return nullptr;
}

// Accel leaves the switch and shares the final return, which gives every path a key. With no
// default label, compilers can warn when a new kind is added without a case.
const KeyDef& UpgradeLevelKey(UpgradeKind kind) {
    switch (kind) {
    case UpgradeKind::Engine:
        return kEngineU;
    case UpgradeKind::Suspention:
        return kSuspentionU;
    case UpgradeKind::Wheels:
        return kWheelsU;
    case UpgradeKind::Accel:
        break;
    }
    return kAccelU;
}

// Must pair each kind with the same part as UpgradeLevelKey, or a level would be sold at another
// part's price.
const KeyDef& UpgradePriceKey(UpgradeKind kind) {
    switch (kind) {
    case UpgradeKind::Engine:
        return kEnginePrice;
    case UpgradeKind::Suspention:
        return kSuspentionPrice;
    case UpgradeKind::Wheels:
        return kWheelsPrice;
    case UpgradeKind::Accel:
        break;
    }
    return kAccelPrice;
}

std::int32_t Coins(const SaveStore& store) { return store.GetInt(kCoins.Of()); }
void SetCoins(std::int32_t coins, SaveStore& store) { store.SetInt(kCoins.Of(), coins); }
// The reward is a Float key although the coin balance is an Int; reading it with GetInt would
// yield the default instead of the amount.
float LastReward(const SaveStore& store) { return store.GetFloat(kWinE.Of()); }
void SetLastReward(float coins, SaveStore& store) { store.SetFloat(kWinE.Of(), coins); }
std::int32_t NextAds(const SaveStore& store) { return store.GetInt(kNextAds.Of()); }
void SetNextAds(std::int32_t arrivals, SaveStore& store) { store.SetInt(kNextAds.Of(), arrivals); }

std::int32_t CurrentCar(const SaveStore& store) { return store.GetInt(kCurrentCar.Of()); }
void SetCurrentCar(std::int32_t car, SaveStore& store) { store.SetInt(kCurrentCar.Of(), car); }

// Ownership needs exactly 1, so a missing key means not owned. The setter takes no value and can
// only grant the car; the car group, level and boss flags below work the same way.
bool CarOwned(std::int32_t car, const SaveStore& store) { return store.GetInt(kCar.Of(car)) == 1; }
void SetCarOwned(std::int32_t car, SaveStore& store) { store.SetInt(kCar.Of(car), 1); }
bool CarGroupOpen(std::int32_t group, const SaveStore& store) { return store.GetInt(kCarGr.Of(group)) == 1; }
void SetCarGroupOpen(std::int32_t group, SaveStore& store) { store.SetInt(kCarGr.Of(group), 1); }
std::int32_t CarPrice(std::int32_t car, const SaveStore& store) { return store.GetInt(kCarPrice.Of(car)); }
void SetCarPrice(std::int32_t car, std::int32_t price, SaveStore& store) { store.SetInt(kCarPrice.Of(car), price); }

std::int32_t UpgradeLevel(std::int32_t car, UpgradeKind kind, const SaveStore& store) {
    return store.GetInt(UpgradeLevelKey(kind).Of(car));
}
void SetUpgradeLevel(std::int32_t car, UpgradeKind kind, std::int32_t level, SaveStore& store) {
    store.SetInt(UpgradeLevelKey(kind).Of(car), level);
}
// Holds the price of the next level, under its own key. SetUpgradeLevel does not touch it, so a
// caller that raises the level has to store the new price separately.
std::int32_t UpgradePrice(std::int32_t car, UpgradeKind kind, const SaveStore& store) {
    return store.GetInt(UpgradePriceKey(kind).Of(car));
}
void SetUpgradePrice(std::int32_t car, UpgradeKind kind, std::int32_t price, SaveStore& store) {
    store.SetInt(UpgradePriceKey(kind).Of(car), price);
}

float FuelCapacity(std::int32_t car, const SaveStore& store) { return store.GetFloat(kGass.Of(car)); }
std::int32_t CarLevelPoints(std::int32_t car, const SaveStore& store) { return store.GetInt(kCarLvl.Of(car)); }
void SetCarLevelPoints(std::int32_t car, std::int32_t points, SaveStore& store) {
    store.SetInt(kCarLvl.Of(car), points);
}

std::int32_t CarColor1(std::int32_t car, const SaveStore& store) { return store.GetInt(kCarColor1.Of(car)); }
void SetCarColor1(std::int32_t car, std::int32_t color, SaveStore& store) { store.SetInt(kCarColor1.Of(car), color); }
std::int32_t CarColor2(std::int32_t car, const SaveStore& store) { return store.GetInt(kCarColor2.Of(car)); }
void SetCarColor2(std::int32_t car, std::int32_t color, SaveStore& store) { store.SetInt(kCarColor2.Of(car), color); }
// Presence is tested first because a missing key reads as 0, which is also a palette index; the
// value alone could not tell "no tint" from the first colour.
std::optional<std::int32_t> TintColor(std::int32_t car, const SaveStore& store) {
    const Key key = kTintColor.Of(car);
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetInt(key);
}
std::int32_t VinilTopColor(std::int32_t car, const SaveStore& store) { return store.GetInt(kVinilTopColor.Of(car)); }
std::int32_t VinilSideColor(std::int32_t car, const SaveStore& store) { return store.GetInt(kVinilSideColor.Of(car)); }
// The parts are added, not compounded: 5, 10 and a missing rim bonus give 15. The sum is not
// capped here.
std::int32_t RewardBonusPercent(std::int32_t car, const SaveStore& store) {
    return store.GetInt(kTopDecalBonus.Of(car)) + store.GetInt(kSideDecalBonus.Of(car)) +
           store.GetInt(kRimBonus.Of(car));
}

bool LevelOpen(std::int32_t level, const SaveStore& store) { return store.GetInt(kLevel.Of(level)) == 1; }
void SetLevelOpen(std::int32_t level, SaveStore& store) { store.SetInt(kLevel.Of(level), 1); }
// Since 0 stands for no record, a caller comparing times must treat it apart: no finish is faster
// than 0.
float RecordTime(std::int32_t level, const SaveStore& store) { return store.GetFloat(kTimeRecordLevel.Of(level)); }
// Overwrites without comparing, so the caller decides whether the run is a record. The medal
// belongs to the same run but has its own key and needs its own call.
void SetRecordTime(std::int32_t level, float seconds, SaveStore& store) {
    store.SetFloat(kTimeRecordLevel.Of(level), seconds);
}
std::int32_t RecordMedal(std::int32_t level, const SaveStore& store) { return store.GetInt(kMedalLevel.Of(level)); }
void SetRecordMedal(std::int32_t level, std::int32_t medal, SaveStore& store) {
    store.SetInt(kMedalLevel.Of(level), medal);
}
// Here more is better, so the 0 of an unplayed level is beaten by any positive distance without a
// special case.
float LongLevelRecord(std::int32_t level, const SaveStore& store) {
    return store.GetFloat(kLoongLevelRecord.Of(level));
}
void SetLongLevelRecord(std::int32_t level, float metres, SaveStore& store) {
    store.SetFloat(kLoongLevelRecord.Of(level), metres);
}
std::int32_t LongRunCoins(const SaveStore& store) { return store.GetInt(kLoongCoins.Of()); }
void SetLongRunCoins(std::int32_t coins, SaveStore& store) { store.SetInt(kLoongCoins.Of(), coins); }

bool MissionCompleted(std::int32_t boss, std::int32_t mission, const SaveStore& store) {
    return store.GetInt(kMission.Of(boss, mission)) != 0;
}
void SetMissionCompleted(std::int32_t boss, std::int32_t mission, SaveStore& store) {
    store.SetInt(kMission.Of(boss, mission), 1);
}
// Stores 0 and keeps the key; it then reads as not completed, just as a missing one does.
void ClearMissionCompleted(std::int32_t boss, std::int32_t mission, SaveStore& store) {
    store.SetInt(kMission.Of(boss, mission), 0);
}
// Takes numbers that are already joined: 21 reads "Mission21", the flag that
// SetMissionCompleted(2, 1) writes.
bool MissionCompleted(std::int32_t concatenated, const SaveStore& store) {
    return store.GetInt(kMission.Of(concatenated)) != 0;
}

bool BossBeaten(std::int32_t boss, const SaveStore& store) { return store.GetInt(kBoss.Of(boss)) == 1; }
void SetBossBeaten(std::int32_t boss, SaveStore& store) { store.SetInt(kBoss.Of(boss), 1); }
// The side-vinyl flag alone stands for the boss's whole reward; the roof-vinyl and rim flags are
// neither read nor written here.
bool BossRewardUnlocked(std::int32_t boss, const SaveStore& store) {
    return store.GetInt(kBossRewardSideDecal.Of(boss)) == 1;
}
void SetBossRewardUnlocked(std::int32_t boss, SaveStore& store) { store.SetInt(kBossRewardSideDecal.Of(boss), 1); }

std::string RaceGround(const SaveStore& store) { return store.GetString(kLevelType.Of()); }
void SetRaceGround(std::string_view groundKind, SaveStore& store) { store.SetString(kLevelType.Of(), groundKind); }
// Weather and sky are separate keys with similar names and different ranges: snow is 2 here, while
// the sky knows just 0 and 1. Setting one leaves the other as it was.
std::int32_t RaceWeather(const SaveStore& store) { return store.GetInt(kWatherParticles.Of()); }
void SetRaceWeather(std::int32_t weather, SaveStore& store) { store.SetInt(kWatherParticles.Of(), weather); }
std::int32_t RaceSky(const SaveStore& store) { return store.GetInt(kWather.Of()); }
void SetRaceSky(std::int32_t sky, SaveStore& store) { store.SetInt(kWather.Of(), sky); }

bool GhostRecording(const SaveStore& store) { return store.GetInt(kGhostRecording.Of()) == 1; }
void SetGhostRecording(bool on, SaveStore& store) { store.SetInt(kGhostRecording.Of(), on ? 1 : 0); }
std::string PersonalBestsText(std::int32_t level, const SaveStore& store) {
    return store.GetString(kPersonalBests.Of(level));
}
void SetPersonalBestsText(std::int32_t level, std::string_view text, SaveStore& store) {
    store.SetString(kPersonalBests.Of(level), std::string(text));
}
bool GhostShow(const SaveStore& store) { return store.GetInt(kGhostShow.Of()) == 1; }
void SetGhostShow(bool on, SaveStore& store) { store.SetInt(kGhostShow.Of(), on ? 1 : 0); }
bool GhostsOn(const SaveStore& store) { return GhostRecording(store) || GhostShow(store); }
// A missing key and car 0 both read as 0, so this value does not show whether a run is stored.
std::int32_t GhostCar(std::int32_t level, const SaveStore& store) { return store.GetInt(kGhostIDRecord.Of(level)); }
void SetGhostCar(std::int32_t level, std::int32_t car, SaveStore& store) {
    store.SetInt(kGhostIDRecord.Of(level), car);
}

// Slot 1's kind, "m1mt", speaks for all the slots. It exists as soon as slot 1 is given its kind,
// even if the other slots are still unwritten.
bool HasDailyMissions(const SaveStore& store) { return store.HasKey(kSlotKind.Of(1)); }
std::string SlotKind(std::int32_t slot, const SaveStore& store) { return store.GetString(kSlotKind.Of(slot)); }
void SetSlotKind(std::int32_t slot, std::string_view kind, SaveStore& store) {
    store.SetString(kSlotKind.Of(slot), kind);
}
std::string SlotQualifier(std::int32_t slot, const SaveStore& store) {
    return store.GetString(kSlotQualifier.Of(slot));
}
void SetSlotQualifier(std::int32_t slot, std::string_view qualifier, SaveStore& store) {
    store.SetString(kSlotQualifier.Of(slot), qualifier);
}
// Progress and target are separate keys, "m2Count" and "m2CountM" for slot 2. Nothing here holds
// progress to the target.
std::int32_t SlotProgress(std::int32_t slot, const SaveStore& store) { return store.GetInt(kSlotCount.Of(slot)); }
void SetSlotProgress(std::int32_t slot, std::int32_t count, SaveStore& store) {
    store.SetInt(kSlotCount.Of(slot), count);
}
std::int32_t SlotTarget(std::int32_t slot, const SaveStore& store) { return store.GetInt(kSlotCountM.Of(slot)); }
void SetSlotTarget(std::int32_t slot, std::int32_t count, SaveStore& store) {
    store.SetInt(kSlotCountM.Of(slot), count);
}
std::int32_t SlotBinding(std::int32_t slot, const SaveStore& store) { return store.GetInt(kSlotAddCountM.Of(slot)); }
void SetSlotBinding(std::int32_t slot, std::int32_t value, SaveStore& store) {
    store.SetInt(kSlotAddCountM.Of(slot), value);
}
std::int32_t SlotPrize(std::int32_t slot, const SaveStore& store) { return store.GetInt(kSlotPrize.Of(slot)); }
void SetSlotPrize(std::int32_t slot, std::int32_t coins, SaveStore& store) { store.SetInt(kSlotPrize.Of(slot), coins); }
// This key is Numbered, unlike the other slot keys: slot 2 uses "mStat2", not "m2mStat". The
// setter takes a bool so that the flag can also be taken back.
bool SlotPrizeTaken(std::int32_t slot, const SaveStore& store) { return store.GetInt(kmStat.Of(slot)) == 1; }
void SetSlotPrizeTaken(std::int32_t slot, bool taken, SaveStore& store) {
    store.SetInt(kmStat.Of(slot), taken ? 1 : 0);
}

bool PaintDefaultsWritten(const SaveStore& store) { return store.GetInt(kFirstStart.Of()) != 0; }
void SetPaintDefaultsWritten(SaveStore& store) { store.SetInt(kFirstStart.Of(), 1); }
std::int32_t TutorialStage(const SaveStore& store) { return store.GetInt(kTutorial.Of()); }
void SetTutorialStage(std::int32_t stage, SaveStore& store) { store.SetInt(kTutorial.Of(), stage); }
bool UpgradeHintClosed(const SaveStore& store) { return store.GetInt(ktutorialUpgrade.Of()) != 0; }
void SetUpgradeHintClosed(SaveStore& store) { store.SetInt(ktutorialUpgrade.Of(), 1); }

// Tests for the key rather than the text, so a player who was never named can be told apart
// without reading the name.
bool HasPlayerName(const SaveStore& store) { return store.HasKey(kPlayerName.Of()); }
std::string PlayerName(const SaveStore& store) { return store.GetString(kPlayerName.Of()); }
void SetPlayerName(std::string_view name, SaveStore& store) { store.SetString(kPlayerName.Of(), name); }
std::string Language(const SaveStore& store) { return store.GetString(kLocalis.Of()); }
void SetLanguage(std::string_view language, SaveStore& store) { store.SetString(kLocalis.Of(), language); }
bool SystemLanguageApplied(const SaveStore& store) { return store.GetInt(kSystemLangSet.Of()) != 0; }
void SetSystemLanguageApplied(SaveStore& store) { store.SetInt(kSystemLangSet.Of(), 1); }
// The flag is stored as "off", so a new profile, where the key is missing and reads 0, starts with
// music on. Sound effects and crowds follow the same rule.
bool MusicOff(const SaveStore& store) { return store.GetInt(kMusic.Of()) == 1; }
bool SoundEffectsOff(const SaveStore& store) { return store.GetInt(kSFX.Of()) == 1; }
void SetMusicOff(bool off, SaveStore& store) { store.SetInt(kMusic.Of(), off ? 1 : 0); }
void SetSoundEffectsOff(bool off, SaveStore& store) { store.SetInt(kSFX.Of(), off ? 1 : 0); }

bool HalfResolution(const SaveStore& store) { return store.GetInt(kScreenRes.Of()) == 1; }
void SetHalfResolution(bool half, SaveStore& store) { store.SetInt(kScreenRes.Of(), half ? 1 : 0); }
// Returns the raw number, not a bool, so callers can see values other than the 0 and 1 that
// SetLowDetailBackdrop writes.
std::int32_t BackdropDetail(const SaveStore& store) { return store.GetInt(kHDBG.Of()); }
void SetLowDetailBackdrop(bool low, SaveStore& store) { store.SetInt(kHDBG.Of(), low ? 1 : 0); }
std::int32_t ShadowQuality(const SaveStore& store) { return store.GetInt(kShadowQuality.Of()); }
void SetShadowQuality(std::int32_t quality, SaveStore& store) { store.SetInt(kShadowQuality.Of(), quality); }
std::int32_t WorldDetail(const SaveStore& store) { return store.GetInt(kWorldQuality.Of()); }
bool CrowdsOff(const SaveStore& store) { return store.GetInt(kCrowd.Of()) == 1; }
void SetCrowdsOff(bool off, SaveStore& store) { store.SetInt(kCrowd.Of(), off ? 1 : 0); }
bool FpsMeterShown(const SaveStore& store) { return store.GetInt(kFpsMeter.Of()) == 1; }

// The store holds the percent taken away, so a missing key means full volume. A cut of 30 gives
// 0.7; a stored -20 is held to 0 and gives 1, and 250 is held to 100 and gives silence.
float Volume(SoundKind kind, const SaveStore& store) {
    const std::int32_t cut = std::clamp(store.GetInt(kVolumeCut.Of(std::int32_t(kind))), 0, 100);
    return float(100 - cut) / 100.0f;
}
void SetVolume(SoundKind kind, float volume, SaveStore& store) {
    // The finite test comes before the clamp because NaN would pass through clamp's comparisons
    // and reach lround. NaN and infinities become full volume. Rounding keeps whole percents:
    // 0.754 becomes 75, is stored as a cut of 25 and reads back as 0.75.
    const float v = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    store.SetInt(kVolumeCut.Of(std::int32_t(kind)), 100 - std::int32_t(std::lround(v * 100.0f)));
}
std::int32_t KeyBinding(DriveAction action, const SaveStore& store) {
    // Negative values become 0, the default keys, on reading as well as on writing, so a stored
    // negative number never reaches a caller as a scancode.
    return std::max(0, store.GetInt(kKeyBind.Of(std::int32_t(action))));
}
void SetKeyBinding(DriveAction action, std::int32_t scancode, SaveStore& store) {
    store.SetInt(kKeyBind.Of(std::int32_t(action)), std::max(0, scancode));
}

bool FullScreen(const SaveStore& store) { return store.GetInt(kFullScreen.Of()) == 1; }
void SetFullScreen(bool on, SaveStore& store) { store.SetInt(kFullScreen.Of(), on ? 1 : 0); }

void SetFrameRateTarget(bool sixty, SaveStore& store) { store.SetInt(kFpsTarget.Of(), sixty ? 1 : 0); }

// SetFrameRateTarget writes 0 or 1, so the default case is reached just when the store holds
// something else, such as 2.
std::int32_t FrameRateTarget(const SaveStore& store) {
    switch (store.GetInt(kFpsTarget.Of())) {
    case 0: return 30;
    case 1: return 60;
    default: return 0;
    }
}

} // namespace keys
} // namespace core
