#include "race/StartLightCountDown.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "race/RaceLinks.h"
#include "race/RaceParts.h"
#include "vehicle/m2DCarControll.h"

namespace game {

void StartLightCountDown::StartCount() {
    audioOn = !core::keys::SoundEffectsOff();
    StartCoroutine(StartCountDown());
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

eng::Routine StartLightCountDown::StartCountDown() {
    Sound(Countdouwn1);
    co_await eng::WaitForSeconds{1.0f};
    Sound(Countdouwn1);
    Lamps(0);
    co_await eng::WaitForSeconds{1.0f};
    Sound(Countdouwn1);
    Lamps(1);
    co_await eng::WaitForSeconds{1.0f};
    Sound(Countdouwn2);
    Lamps(2);
    CarReleased = true;
    if (m2DCarControll* car = RaceParts::Car(gameObject().world())) car->StartCount = false;
    // Green for a moment, then the lights make room for the race.
    co_await eng::WaitForSeconds{1.5f};
    if (gameObject().GetComponent<eng::UIImage>()) gameObject().SetActive(false);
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
