/*
 * Compares the run just driven with the stored one as two curves of speed over distance. Update
 * waits until the replay holds a recorded run, reduces both sample lists to traces with
 * RunTrace::FromFrames and hands them to Show, which needs no replay and only fills and reveals
 * the chart. done_ makes Update do this once.
 */
#include "replay/ResultChart.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/LineChart.h"
#include "replay/ReplaySystem.h"

namespace game {
namespace {
// Each speed is the mean of a stretch and is drawn at its middle: with 2 m stretches at 1, 3 and 5
// m.
void Points(const RunTrace& trace, eng::LineChart::Line& line) {
    line.points.clear();
    line.points.reserve(trace.speeds.size());
    for (std::size_t b = 0; b < trace.speeds.size(); ++b)
        line.points.push_back({trace.binMetres * (float(b) + 0.5f), trace.SpeedKmh(b)});
}
} // namespace

void ResultChart::Update() {
    // Once, on the first frame the result screen shows a run the recorders
    // took; without one (ghosts off, a cup race) the chart stays hidden.
    if (done_) return;
    // looked_ limits the scene search to one frame; a Replay that was found or assigned is still
    // polled until it holds two samples.
    if (!Replay && !looked_) Replay = gameObject().world().FindObjectOfType<ReplaySystem>();
    looked_ = true;
    if (!Replay || Replay->Rframes.size() < 2) return;
    done_ = true;
    const float step = eng::Time::fixedDeltaTime;
    // The first sample is at time 0, so 501 samples at 0.02 s make 10 s.
    const float run = step * float(Replay->Rframes.size() - 1);
    const RunTrace mine = RunTrace::FromFrames(Replay->Rframes, step, run);
    const RunTrace record = Replay->lenght >= 2
                                ? RunTrace::FromFrames(Replay->Lframes, step, step * float(Replay->lenght - 1))
                                : RunTrace{};
    Show(mine, record);
}

void ResultChart::Show(const RunTrace& run, const RunTrace& record) {
    if (!Chart) Chart = gameObject().GetComponentInChildren<eng::LineChart>(true);
    if (!Chart) return;
    Chart->lines.resize(2);
    // The record underneath, this run on top.
    Points(record, Chart->lines[0]);
    Chart->lines[0].color = RecordColor;
    Points(run, Chart->lines[1]);
    Chart->lines[1].color = ThisRunColor;
    if (RecordKey) RecordKey->SetActive(!record.empty());
    if (ThisRunKey) ThisRunKey->SetActive(!run.empty());
    if (Frame) Frame->SetActive(true);
    // Set and not added, so showing the chart again does not push the panel further.
    if (Panel) Panel->transform().localPosition.x = Shift;
}

int ResultChart::Lines() const {
    int n = 0;
    if (Chart)
        for (const auto& line : Chart->lines) n += line.points.size() >= 2;
    return n;
}

} // namespace game

using game::ResultChart;
CREST_COMPONENT(ResultChart) {
    t.Field("Chart", &ResultChart::Chart);
    t.Field("Replay", &ResultChart::Replay);
    t.Field("Frame", &ResultChart::Frame);
    t.Field("Panel", &ResultChart::Panel);
    t.Field("ThisRunKey", &ResultChart::ThisRunKey);
    t.Field("RecordKey", &ResultChart::RecordKey);
    t.Field("Shift", &ResultChart::Shift);
    t.Field("ThisRunColor", &ResultChart::ThisRunColor);
    t.Field("RecordColor", &ResultChart::RecordColor);
}
