#include "vehicle/TouchButton.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "vehicle/PedalFade.h"
#include "platform/ui/UIImage.h"
#include "vehicle/LongLevelFinishFlags.h"
#include "vehicle/RaceFinishFlags.h"
#include "vehicle/m2DCarControll.h"

namespace game {
namespace {
void Show(eng::UIImage* image, const std::string& picture) {
    if (image && !picture.empty()) image->sprite = picture;
}
} // namespace

void TouchButton::FindCar() {
    eng::World& world = gameObject().world();
    if (eng::GameObject* car = world.FindWithTag("Player")) m2D = car->GetComponent<m2DCarControll>();
    if (m2D) m2D->Pedals = &gameObject();
    if (!LoongLevel && !EG)
        if (eng::GameObject* end = world.Find("EndOfGame")) EG = end->GetComponent<RaceFinishFlags>();
}

void TouchButton::Start() {
    LoongLevel = gameObject().world().FindObjectOfType<LongLevelFinishFlags>() != nullptr;
    FindCar();
    ShowPedals(false);
}

void TouchButton::ShowPedals(bool shown) {
    PedalsShown = shown;
    PedalFade::Apply(PedalObjects, shown, HiddenAlpha);
}

void TouchButton::Update() {
    // Keys or a controller driving: the pedals step back.
    if (PedalsShown && PedalFade::KeysDrive(gameObject().world())) ShowPedals(false);
}

void TouchButton::FixedUpdate() {
    // The car is spawned after the controls may have started.
    if (!m2D) FindCar();
}

void TouchButton::Pedal(float value, int work, eng::UIImage* button) {
    if (empty) {
        EmptyFuel();
        return;
    }
    if (m2D) m2D->Gass = m2D->ButtonGass = value;
    EngineWork = value != 0.0f ? work : 0;
    if (value != 0.0f && !PedalsShown && PedalFade::PointerInUse(gameObject().world())) ShowPedals(true);
    Show(button, value != 0.0f ? GassButtonPressed : GassButtonNotPressed);
}

void TouchButton::G(float value) { Pedal(value, 1, GassButton); }
void TouchButton::B(float value) { Pedal(value, 2, BrakeButton); }

void TouchButton::Tilting(float value) {
    if (m2D) m2D->Tilt = m2D->ButtonTilt = value;
    if (value != 0.0f && !PedalsShown && PedalFade::PointerInUse(gameObject().world())) ShowPedals(true);
}

void TouchButton::EmptyFuel() {
    EngineWork = 0;
    Show(GassButton, GassButtonNotPressed);
    Show(BrakeButton, GassButtonNotPressed);
    if (m2D) m2D->Gass = m2D->ButtonGass = 0.0f;
}

} // namespace game

using game::TouchButton;
CREST_COMPONENT(TouchButton) {
    t.Field("GassButton", &TouchButton::GassButton);
    t.Field("BrakeButton", &TouchButton::BrakeButton);
    t.Field("GassButtonPressed", &TouchButton::GassButtonPressed);
    t.Field("GassButtonNotPressed", &TouchButton::GassButtonNotPressed);
    t.Field("empty", &TouchButton::empty);
    t.Field("PedalObjects", &TouchButton::PedalObjects);
    t.Field("HiddenAlpha", &TouchButton::HiddenAlpha);
    t.Field("PedalsShown", &TouchButton::PedalsShown);
    t.Op("G", &TouchButton::G);
    t.Op("B", &TouchButton::B);
    t.Op("Tilting", &TouchButton::Tilting);
    t.Op("Back", &TouchButton::Back);
    t.Op("EmptyFuel", &TouchButton::EmptyFuel);
}
