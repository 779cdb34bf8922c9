#include "race/StartLightCountDown.h"

#include <iterator>

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "race/RaceLinks.h"
#include "race/RaceParts.h"
#include "vehicle/m2DCarControll.h"

namespace game {

namespace {
// When each moment of the sequence falls, in seconds from StartCount; the last
// takes the lights away after the green has shown for a moment.
constexpr float kStageAt[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.5f};
constexpr int kStages = int(std::size(kStageAt));
} // namespace

void StartLightCountDown::StartCount() {
    audioOn = !core::keys::SoundEffectsOff();
    counting_ = true;
    nextStage_ = 0;
    elapsed_ = 0.0f;
    Stage(nextStage_++); // the first beep sounds at once
}

void StartLightCountDown::FixedUpdate() {
    if (!counting_) return;
    elapsed_ += eng::Time::fixedDeltaTime;
    // A hair short of the mark counts: fifty steps of 0.02 s add up to a little under 1 s in floats.
    while (counting_ && nextStage_ < kStages && elapsed_ >= kStageAt[nextStage_] - 1e-4f) Stage(nextStage_++);
    if (nextStage_ >= kStages) counting_ = false;
}

void StartLightCountDown::Sound(const std::string& clip) {
    if (!audioOn) return;
    ++SoundsPlayed;
    RaceLinks::PlayOneShot(&gameObject(), clip);
}

void StartLightCountDown::Lamps(size_t colour) {
    if (colour >= ColorsLight.size()) return;
    for (eng::GameObject* lamp : StartLight) {
        if (!lamp) continue;
        // Lamps on the user interface, or lamps standing at the track.
        if (auto* image = lamp->GetComponent<eng::UIImage>()) image->color = ColorsLight[colour];
        std::vector<eng::Renderer*> renderers;
        lamp->GetComponentsInChildren(renderers, true);
        for (eng::Renderer* r : renderers) r->material.SetColor(eng::Material::MainColorName, ColorsLight[colour]);
    }
}

void StartLightCountDown::Stage(int stage) {
    switch (stage) {
    case 0: Sound(Countdouwn1); break;
    case 1:
        Sound(Countdouwn1);
        Lamps(0);
        break;
    case 2:
        Sound(Countdouwn1);
        Lamps(1);
        break;
    case 3:
        Sound(Countdouwn2);
        Lamps(2);
        CarReleased = true;
        if (m2DCarControll* car = RaceParts::Car(gameObject().world())) car->StartCount = false;
        break;
    default:
        // Green for a moment, then the lights make room for the race.
        counting_ = false;
        if (gameObject().GetComponent<eng::UIImage>()) gameObject().SetActive(false);
        break;
    }
}

} // namespace game

using game::StartLightCountDown;
CREST_COMPONENT(StartLightCountDown) {
    t.Field("Countdouwn1", &StartLightCountDown::Countdouwn1);
    t.Field("Countdouwn2", &StartLightCountDown::Countdouwn2);
    t.Field("StartLight", &StartLightCountDown::StartLight);
    t.Field("ColorsLight", &StartLightCountDown::ColorsLight);
    t.Field("audioOn", &StartLightCountDown::audioOn);
    t.Op("StartCount", &StartLightCountDown::StartCount);
}
