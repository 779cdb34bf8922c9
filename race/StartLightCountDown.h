#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace game {

// The start lights: three beeps a second apart, then the start tone, lamps
// changing colour with each, and the car released on the last. The sequence
// counts physics steps of scaled time: pausing (time scale 0, the panel
// hidden) holds it where it stands and it goes on from there, and the car is
// released at the same physics step of the run whatever the frame rate.
class StartLightCountDown : public eng::Component {
public:
    std::string Countdouwn1 = "StartBeep";
    std::string Countdouwn2 = "StartTone";
    std::vector<eng::GameObject*> StartLight;
    std::vector<eng::Color> ColorsLight = {eng::Color(230, 40, 30), eng::Color(250, 190, 20), eng::Color(60, 210, 60)};
    bool audioOn = true;

    void StartCount();
    void FixedUpdate() override;

    // Counts the beeps and tones played (the start tone counts as one).
    int SoundsPlayed = 0;
    bool CarReleased = false;

private:
    void Sound(const std::string& clip);
    void Lamps(size_t colour);
    // The moment of the sequence that falls at `stage` seconds (0 .. 3; 4.5 hides the lights).
    void Stage(int stage);

    bool counting_ = false;
    int nextStage_ = 0;
    float elapsed_ = 0.0f; // seconds of physics steps since StartCount
};

} // namespace game
