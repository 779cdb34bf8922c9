#pragma once
#include <optional>
#include <string_view>

namespace core {

// The game's shared enumerations. The save store keeps them by value name
// (`LevelType` holds "Dirt", "Gravi" or "Snow"), so the names below are data:
// they are spelled exactly as stored, irregular spellings included.

// World of a race; the scene of a race is the world name + its scene number.
enum class levelNames { Forest = 0, Desert = 1, Winter = 2, Cliff = 3, Cave = 4, City = 5, Port = 6, Canyon = 7, MainMenu = 8 };

// Ground kind of a race, for wheel sprays and trackside effects.
enum class LevelTypeForPaticles { Dirt = 0, Gravi = 1, Snow = 2 };

enum class Weather { Sunny = 0, Rain = 1, Snow = 2 };

enum class SkyBoxSet { Sunn = 0, Rain = 1, Random = 2 };

// Medal grade of a run.
enum class NededMedal { Bronze = 0, Silver = 1, Gold = 2, Platina = 3 };

// Goal of a level mission. The names count from a lowest wood tier: WinWood is
// any finish, WinBronze needs Silver or better, WinSilver Gold, WinGold Platina.
enum class LevelMissionType { BrakeObjects = 0, WinWood = 1, WinBronze = 2, WinSilver = 3, WinGold = 4, WinLessThan = 5 };

// Kind of a daily mission.
enum class MissionType {
    DestryObjects = 0,
    DriveDistance = 1,
    DestroyCar = 2,
    CompliteTrack = 3,
    SpendMoney = 4,
    EarnMoney = 5,
    RefuelGass = 6,
    OpenCase = 7,
    GetDoubleReward = 8,
    BuyUpgrate = 9,
    BuyVinyl = 10,
    PaintCar = 11,
    BuyTint = 12,
    DriveThroughCarLevelUp = 13,
    BuyRims = 14,
    PaintRims = 15,
    CompliteDailyMission = 16,
};

// Qualifier of a daily mission.
// The later worlds come after Car, so the stored names of the first nine keep their values.
enum class MissionCountType {
    Any = 0, Gates = 1, Copter = 2, Forest = 3, Port = 4, Canyon = 5, Cliff = 6, LoongLevel = 7, Car = 8,
    Desert = 9, Winter = 10, City = 11, Cave = 12
};

// Name of a value, as stored; "" for a value outside the enumeration.
std::string_view NameOf(levelNames value);
std::string_view NameOf(LevelTypeForPaticles value);
std::string_view NameOf(Weather value);
std::string_view NameOf(SkyBoxSet value);
std::string_view NameOf(NededMedal value);
std::string_view NameOf(LevelMissionType value);
std::string_view NameOf(MissionType value);
std::string_view NameOf(MissionCountType value);

// Value of a name. Names match exactly (case and spelling); anything else,
// including a number written as text, is nullopt.
template <typename E> std::optional<E> ParseEnum(std::string_view name);

// Value of an integer as stored by the game (`WatherParticles` is a Weather
// value); nullopt outside the enumeration.
template <typename E> std::optional<E> EnumFromInt(int value);

// Number of values; they run from 0 to EnumCount<E>() - 1.
template <typename E> int EnumCount();

#define CORE_DECLARE_ENUM(E)                                                                                           \
    template <> std::optional<E> ParseEnum<E>(std::string_view name);                                                  \
    template <> std::optional<E> EnumFromInt<E>(int value);                                                            \
    template <> int EnumCount<E>();
CORE_DECLARE_ENUM(levelNames)
CORE_DECLARE_ENUM(LevelTypeForPaticles)
CORE_DECLARE_ENUM(Weather)
CORE_DECLARE_ENUM(SkyBoxSet)
CORE_DECLARE_ENUM(NededMedal)
CORE_DECLARE_ENUM(LevelMissionType)
CORE_DECLARE_ENUM(MissionType)
CORE_DECLARE_ENUM(MissionCountType)
#undef CORE_DECLARE_ENUM

} // namespace core

namespace core {
// Lets scene data name enumeration values in fields ("Sky": "Random").
template <typename E>
bool FromName(std::string_view name, E& out) {
    auto v = ParseEnum<E>(name);
    if (v) out = *v;
    return v.has_value();
}
} // namespace core
