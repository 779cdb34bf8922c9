#pragma once
#include "core/Enums.h"

// The rules a finished race is judged by, apart from the finish component that
// wires them to the save store and the result screen.
namespace game::RaceRules {

// The medal of a finish time t (seconds) against the level's thresholds:
// above `silver` bronze, above `gold` silver, above `platina` gold, else platina.
core::NededMedal MedalFor(float t, float silver, float gold, float platina);

// Whether a finish in t replaces the stored record (0: none yet). An equal time
// keeps the old record; a run without a running clock (t of 0 or less, or not
// a number) sets none, since a stored 0 would read as "no record".
bool IsNewRecord(float record, float t);

// The base reward plus the bonus percentage of the car's vinyls and rims, the
// bonus rounded half to even in 32-bit float arithmetic.
float RewardWithBonus(float win, float winCof);

// Whether a mission level's task is met by the finish.
bool MissionDone(core::LevelMissionType type, core::NededMedal medal, float t, float nTime, int objectsDestroyed,
                 int nObjects);

} // namespace game::RaceRules
