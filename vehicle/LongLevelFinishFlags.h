#pragma once

namespace game {

// What the car reads of a long level's run controller: whether the run has
// ended. Its presence in a scene makes the scene a long level.
class LongLevelFinishFlags {
public:
    virtual ~LongLevelFinishFlags() = default;
    virtual bool RunEnded() const = 0;
};

} // namespace game
