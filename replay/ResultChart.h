#pragma once
#include "platform/Component.h"
#include "platform/math/Color.h"
#include "replay/RunTrace.h"

namespace eng {
class LineChart;
}

namespace game {

class ReplaySystem;

// The result screen's chart of speed against distance for this run and the
// record run it raced, so where the run was won or lost shows at a glance.
// It sits on the result screen and shows the chart's panel for a run that
// ghosts recorded (map races with ghosts on); the result panel moves aside.
class ResultChart : public eng::Component {
public:
    eng::LineChart* Chart = nullptr;
    ReplaySystem* Replay = nullptr;
    eng::GameObject* Frame = nullptr;      // the chart's panel, hidden when there is no chart
    eng::GameObject* Panel = nullptr;      // the result panel, moved by Shift while the chart shows
    eng::GameObject* ThisRunKey = nullptr;  // legend entries, shown with their line
    eng::GameObject* RecordKey = nullptr;
    float Shift = -270.0f;
    eng::Color ThisRunColor{248, 186, 60, 255};
    eng::Color RecordColor{110, 190, 255, 255};

    void Update() override;
    // Draws the two traces (either may be empty) and shows the chart.
    void Show(const RunTrace& run, const RunTrace& record);
    // Chart lines currently drawn.
    int Lines() const;

private:
    bool done_ = false;
    bool looked_ = false;
};

} // namespace game
