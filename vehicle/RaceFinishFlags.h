#pragma once

namespace game {

// What the car reads of a race's finish object (the object "EndOfGame"): the
// finish component implements this next to its `StopEverithing` and
// `PlayerNotFinished` fields, so the vehicle code needs no race header.
class RaceFinishFlags {
public:
    virtual ~RaceFinishFlags() = default;
    virtual bool StopEverithingSet() const = 0;
    virtual bool PlayerNotFinishedSet() const = 0;
};

} // namespace game
