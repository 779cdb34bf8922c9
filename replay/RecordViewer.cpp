/*
 * Turns a race scene into a playback of the stored run when the carrier's WatchRecord flag asks
 * for it, and otherwise switches itself off. The first Update takes that decision; Begin then
 * clears the scene, puts the body and wheel replays into watching and fills the chart. From then
 * on Update only reads the replay, for the clock, the marker and the end panel, while the buttons
 * act through the world's time scale or send the replays back to their first sample.
 */
#include "replay/RecordViewer.h"

#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/MissionsManager.h"
#include "replay/ReplaySystem.h"
#include "replay/RunTrace.h"
#include "vehicle/CameraFollow.h"

namespace game {

void RecordViewer::Update() {
    if (!decided_) {
        // Decided on the first frame, once every part of the scene has started.
        decided_ = true;
        MissionsManager* carrier = MissionsManager::Find();
        if (!carrier || !carrier->WatchRecord) {
            SetEnabled(false);
            return;
        }
        // Taken once: left set, the flag would turn the next race into a viewing too.
        carrier->WatchRecord = false;
        Begin();
    }
    if (!watching_ || !Replay) return;
    if (Clock) Clock->text = core::TimeText(Replay->PlayedSeconds());
    // The chart counts metres from the run's first sample, so the ghost's world x is shifted: at x
    // 112 with a start at 12 the marker stands at 100.
    if (Chart && Replay->Ghost) Chart->marker = Replay->Ghost->transform().position().x - startX_;
    if (End && End->activeSelf() != Replay->PlayedOut()) End->SetActive(Replay->PlayedOut());
}

void RecordViewer::Begin() {
    eng::World& world = gameObject().world();
    watching_ = true;
    if (!Replay) Replay = world.FindObjectOfType<ReplaySystem>();
    // The player's car sits this one out; the race clock shows the ghost's time.
    if (eng::GameObject* car = world.FindWithTag("Player")) car->SetActive(false);
    // Found by name: the long levels' screens build on the same template and
    // may lack some of them.
    if (!Clock)
        if (eng::GameObject* o = world.FindIncludingInactive("RaceTime")) Clock = o->GetComponent<eng::Text>();
    if (Hide.empty())
        for (const char* name : {"TouchControlPanel", "Pause", "StartLights", "FuelGauge", "GhostSplit"})
            Hide.push_back(world.FindIncludingInactive(name));
    for (eng::GameObject* o : Hide)
        if (o) o->SetActive(false);
    if (Panel) Panel->SetActive(true);
    if (!Replay) return;
    // Has to come before the steps below: with ghosts switched off, this call is what creates the
    // ghost and fills Lframes, which the start, the camera and the chart read.
    Replay->Watch();
    for (WheelReplay* wheels : world.FindObjectsOfType<WheelReplay>()) wheels->Watch();
    if (!Replay->Lframes.empty()) startX_ = Replay->Lframes.front().x;
    if (auto* camera = world.FindObjectOfType<CameraFollow>(); camera && Replay->Ghost) {
        camera->car = Replay->Ghost;
        camera->StartMove = true;
    }
    if (Chart) {
        const float step = eng::Time::fixedDeltaTime;
        const RunTrace trace = RunTrace::FromFrames(Replay->Lframes, step, step * float(Replay->lenght));
        Chart->lines.resize(1);
        Chart->lines[0].points.clear();
        for (std::size_t b = 0; b < trace.speeds.size(); ++b)
            Chart->lines[0].points.push_back({trace.binMetres * (float(b) + 0.5f), trace.SpeedKmh(b)});
        Chart->lines[0].color = eng::Color(110, 190, 255, 255);
        Chart->marker = 0.0f;
    }
    ApplySpeed();
}

void RecordViewer::TogglePause() {
    paused_ = !paused_;
    if (PauseLabel) PauseLabel->SetPhrase(paused_ ? "ViewerPlay" : "ViewerPause");
    ApplySpeed();
}

void RecordViewer::SetSpeed(float speed) {
    speed_ = speed;
    ApplySpeed();
}

void RecordViewer::ApplySpeed() {
    if (!watching_) return;
    eng::World& world = gameObject().world();
    // Replays advance one sample per physics step, so scaling time changes their pace while the
    // clock, which counts samples, still shows the run's own time. speed_ survives a pause and is
    // what playing resumes at.
    world.time().timeScale = paused_ ? 0.0f : speed_;
    // The chosen speed's button is lit.
    const struct {
        const char* name;
        float speed;
    } buttons[] = {{"ViewerSlow", 0.25f}, {"ViewerNormal", 1.0f}, {"ViewerFast", 4.0f}};
    // Comparing floats exactly works here because speed_ only ever holds one of these same
    // literals.
    for (const auto& b : buttons)
        if (eng::GameObject* o = world.Find(b.name))
            if (auto* image = o->GetComponent<eng::UIImage>())
                image->color = b.speed == speed_ ? eng::Color(58, 110, 190, 255) : eng::Color(46, 58, 86, 255);
}

void RecordViewer::Restart() {
    if (!watching_ || !Replay) return;
    // Body and wheels count their samples separately and must go back together, or the wheels
    // would part from the car. Pause and speed stay as chosen.
    Replay->RestartPlayback();
    for (WheelReplay* wheels : gameObject().world().FindObjectsOfType<WheelReplay>()) wheels->RestartPlayback();
}

void RecordViewer::OnDestroy() {
    // The next scene runs at normal speed.
    if (watching_) gameObject().world().time().timeScale = 1.0f;
}

} // namespace game

using game::RecordViewer;
CREST_COMPONENT(RecordViewer) {
    t.Field("Replay", &RecordViewer::Replay);
    t.Field("Panel", &RecordViewer::Panel);
    t.Field("Clock", &RecordViewer::Clock);
    t.Field("Chart", &RecordViewer::Chart);
    t.Field("End", &RecordViewer::End);
    t.Field("PauseLabel", &RecordViewer::PauseLabel);
    t.Field("Hide", &RecordViewer::Hide);
    t.Op("TogglePause", &RecordViewer::TogglePause);
    t.Op("Slow", &RecordViewer::Slow);
    t.Op("Normal", &RecordViewer::Normal);
    t.Op("Fast", &RecordViewer::Fast);
    t.Op("Restart", &RecordViewer::Restart);
}
