#pragma once
#include "platform/Component.h"
#include "platform/math/Color.h"
#include "replay/SplitByDistance.h"

namespace eng {
class Text;
}

namespace game {

class ReplaySystem;

// The live split on the race screen while a ghost drives: how much earlier
// ("−0.42", green) or later ("+1.10", red) the player reached the point of the
// track they are at than the record run did. Measured by distance from the
// ghost's samples, so a ghost that stopped or went back costs it time exactly
// where it did. Updated every frame without allocating.
class GhostSplit : public eng::Component {
public:
    eng::Text* Label = nullptr;
    ReplaySystem* Replay = nullptr;
    eng::Color AheadColor{96, 230, 110, 255};
    eng::Color BehindColor{255, 92, 80, 255};
    eng::Color EvenColor{255, 255, 255, 255};

    void Start() override;
    void Update() override;

    // The split shown last, in seconds (negative ahead); 0 before the first.
    float Shown() const { return shown_; }
    bool HasSplit() const { return hasSplit_; }

    // The label's text for a split: "−0.42", "+1.10", "0.00" (rounded to
    // hundredths; U+2212 for minus). Writes into `out` (at least 16 bytes) and
    // returns the length.
    static int Format(float split, char* out, int size);

private:
    SplitByDistance split_;
    float shown_ = 0.0f;
    bool hasSplit_ = false;
};

} // namespace game
