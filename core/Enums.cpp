#include "core/Enums.h"

#include <array>
#include <cstddef>

namespace core {
namespace {

// Names indexed by value; every enumeration runs from 0 without gaps.
constexpr std::array<std::string_view, 9> kLevelNames = {"Forest", "Desert", "Winter", "Cliff", "Cave",
                                                         "City",   "Port",   "Canyon", "MainMenu"};
constexpr std::array<std::string_view, 3> kLevelTypeForPaticles = {"Dirt", "Gravi", "Snow"};
constexpr std::array<std::string_view, 3> kWeather = {"Sunny", "Rain", "Snow"};
constexpr std::array<std::string_view, 3> kSkyBoxSet = {"Sunn", "Rain", "Random"};
constexpr std::array<std::string_view, 4> kNededMedal = {"Bronze", "Silver", "Gold", "Platina"};
constexpr std::array<std::string_view, 6> kLevelMissionType = {"BrakeObjects", "WinWood",  "WinBronze",
                                                               "WinSilver",    "WinGold",  "WinLessThan"};
constexpr std::array<std::string_view, 17> kMissionType = {
    "DestryObjects", "DriveDistance", "DestroyCar",      "CompliteTrack", "SpendMoney",
    "EarnMoney",     "RefuelGass",    "OpenCase",        "GetDoubleReward", "BuyUpgrate",
    "BuyVinyl",      "PaintCar",      "BuyTint",         "DriveThroughCarLevelUp", "BuyRims",
    "PaintRims",     "CompliteDailyMission"};
constexpr std::array<std::string_view, 13> kMissionCountType = {"Any",    "Gates",  "Copter", "Forest", "Port",
                                                                "Canyon", "Cliff",  "LoongLevel", "Car", "Desert",
                                                                "Winter", "City",   "Cave"};

template <std::size_t N> std::string_view nameAt(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                              : std::string_view{};
}

template <typename E, std::size_t N> std::optional<E> find(const std::array<std::string_view, N>& names,
                                                           std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

#define CORE_DEFINE_ENUM(E, names)                                                                                     \
    std::string_view NameOf(E value) { return nameAt(names, static_cast<int>(value)); }                                \
    template <> std::optional<E> ParseEnum<E>(std::string_view name) { return find<E>(names, name); }                  \
    template <> std::optional<E> EnumFromInt<E>(int value) {                                                           \
        if (value < 0 || static_cast<std::size_t>(value) >= names.size()) return std::nullopt;                         \
        return static_cast<E>(value);                                                                                  \
    }                                                                                                                  \
    template <> int EnumCount<E>() { return static_cast<int>(names.size()); }

CORE_DEFINE_ENUM(levelNames, kLevelNames)
CORE_DEFINE_ENUM(LevelTypeForPaticles, kLevelTypeForPaticles)
CORE_DEFINE_ENUM(Weather, kWeather)
CORE_DEFINE_ENUM(SkyBoxSet, kSkyBoxSet)
CORE_DEFINE_ENUM(NededMedal, kNededMedal)
CORE_DEFINE_ENUM(LevelMissionType, kLevelMissionType)
CORE_DEFINE_ENUM(MissionType, kMissionType)
CORE_DEFINE_ENUM(MissionCountType, kMissionCountType)
#undef CORE_DEFINE_ENUM

} // namespace core
