#pragma once

namespace eng {
class GameObject;
}

namespace game {

// What the car reads of a race's finish object (the object "EndOfGame"): the
// finish component implements this next to its `StopEverithing`,
// `PlayerNotFinished` and `EndScreen` fields, so the vehicle code needs no race
// header.
class RaceFinishFlags {
public:
    virtual ~RaceFinishFlags() = default;
    virtual bool StopEverithingSet() const = 0;
    virtual bool PlayerNotFinishedSet() const = 0;
    // The result screen that an empty tank brings up; nullptr when there is none.
    virtual eng::GameObject* EndScreenObject() const { return nullptr; }
};

} // namespace game
