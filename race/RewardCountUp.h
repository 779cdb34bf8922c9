#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// On a coin label of a result screen: when a script puts an amount on the
// label, it counts up to it from what was shown before, so a reward reads as
// being paid out. The label always ends on exactly the text it was given.
class RewardCountUp : public eng::Component {
public:
    float Duration = 0.8f;  // seconds of real time

    void Update() override;
    bool counting() const { return counting_; }

    // "1,234" -> 1234; false for anything but a grouped whole number.
    static bool ParseAmount(const std::string& text, long long& out);

private:
    std::string target_;  // the text the label must end with
    std::string shown_;   // what this component last wrote
    long long current_ = 0;  // the amount on show
    long long from_ = 0;
    long long to_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
};

} // namespace game
