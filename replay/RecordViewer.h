#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {
class LineChart;
class LocalizedText;
class Text;
} // namespace eng

namespace game {

class ReplaySystem;

// Plays a level's stored record run when the map's "Watch record" started the
// race scene: the ghost drives alone under the race camera, the race clock
// shows the run's time and a marker moves along its speed chart. Pause,
// ×0.25, ×1 and ×4, restart and back to the garage. In an ordinary race it
// does nothing.
class RecordViewer : public eng::Component {
public:
    ReplaySystem* Replay = nullptr;
    eng::GameObject* Panel = nullptr;  // the viewer's controls, shown while watching
    eng::Text* Clock = nullptr;        // the race clock's label
    eng::LineChart* Chart = nullptr;   // the record run's speed, with the marker
    eng::GameObject* End = nullptr;    // shown once the run is played to its end
    eng::LocalizedText* PauseLabel = nullptr;
    std::vector<eng::GameObject*> Hide;  // race controls that have no part in watching

    void Update() override;
    void OnDestroy() override;

    void TogglePause();
    void Slow() { SetSpeed(0.25f); }
    void Normal() { SetSpeed(1.0f); }
    void Fast() { SetSpeed(4.0f); }
    void Restart();

    bool Watching() const { return watching_; }
    float Speed() const { return speed_; }
    bool Paused() const { return paused_; }

private:
    void Begin();
    void SetSpeed(float speed);
    void ApplySpeed();
    bool decided_ = false;
    bool watching_ = false;
    bool paused_ = false;
    float speed_ = 1.0f;
    float startX_ = 0.0f;
};

} // namespace game
