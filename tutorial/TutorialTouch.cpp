#include "tutorial/TutorialTouch.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "tutorial/TutorialCar.h"
#include "tutorial/TutorialPilot.h"
#include "vehicle/CarAudioILH.h"
#include "vehicle/DrivingAxes.h"
#include "vehicle/PedalFade.h"

namespace game {
namespace {
void Show(eng::UIImage* image, const std::string& picture) {
    if (image && !picture.empty()) image->sprite = picture;
}
} // namespace

void TutorialTouch::FindCar() {
    eng::GameObject* car = gameObject().world().FindWithTag("Player");
    if (!car) return;
    if (!TC) TC = car->GetComponent<TutorialCar>();
    if (!CA) CA = car->GetComponentInChildren<CarAudioILH>(true);
}

void TutorialTouch::ShowPedals(bool shown) {
    PedalsShown = shown;
    PedalFade::Apply(PedalObjects, shown, HiddenAlpha);
}

void TutorialTouch::Start() {
    FindCar();
    ShowPedals(false);
    // So that `autopilot on` in the automation drives the tutorial car as well.
    gameObject().world().System<TutorialPilot>();
}

void TutorialTouch::Update() {
    if (!TC) FindCar();
    ReadKeyboard();
    if (PedalsShown && PedalFade::KeysDrive(gameObject().world())) ShowPedals(false);
    // The arrow keys drive while the tutorial runs; a tip stops the game and
    // gives them back to its buttons.
    eng::World& world = gameObject().world();
    if (world.time().timeScale > 0.0f) world.System<eng::UISystem>().HoldKeyNavigation();
}

void TutorialTouch::ReadKeyboard() {
    // Only changes count, so a held on-screen button is not overwritten by an idle keyboard.
    const float vertical = DrivingAxes::Read("Vertical");
    const float horizontal = DrivingAxes::Read("Horizontal");
    if (vertical != lastVertical_) {
        if (vertical > 0.0f) G(vertical);
        else if (vertical < 0.0f) B(vertical);
        else if (lastVertical_ > 0.0f) G(0.0f);
        else B(0.0f);
        lastVertical_ = vertical;
    }
    if (horizontal != lastHorizontal_) {
        Tilting(-horizontal);
        lastHorizontal_ = horizontal;
    }
}

void TutorialTouch::SetEngineWork(int work) {
    EngineWork = work;
    if (CA) CA->EngineWork = float(work);
}

void TutorialTouch::G(float value) {
    if (value != 0.0f && !PedalsShown && PedalFade::PointerInUse(gameObject().world())) ShowPedals(true);
    if (TC) TC->Gass = value;
    SetEngineWork(value != 0.0f ? 1 : 0);
    Show(GassButton, value != 0.0f ? GassButtonPressed : GassButtonNotPressed);
}

void TutorialTouch::B(float value) {
    if (value != 0.0f && !PedalsShown && PedalFade::PointerInUse(gameObject().world())) ShowPedals(true);
    if (TC) TC->Gass = value;
    SetEngineWork(value != 0.0f ? 2 : 0);
    Show(BrakeButton, value != 0.0f ? GassButtonPressed : GassButtonNotPressed);
}

void TutorialTouch::Tilting(float value) {
    if (value != 0.0f && !PedalsShown && PedalFade::PointerInUse(gameObject().world())) ShowPedals(true);
    if (TC) TC->Tilt = value;
}

void TutorialTouch::EngineIdle() { SetEngineWork(0); }

} // namespace game

using game::TutorialTouch;
CREST_COMPONENT(TutorialTouch) {
    t.Field("TC", &TutorialTouch::TC);
    t.Field("GassButton", &TutorialTouch::GassButton);
    t.Field("BrakeButton", &TutorialTouch::BrakeButton);
    t.Field("PedalObjects", &TutorialTouch::PedalObjects);
    t.Field("HiddenAlpha", &TutorialTouch::HiddenAlpha);
    t.Field("PedalsShown", &TutorialTouch::PedalsShown);
    t.Field("GassButtonPressed", &TutorialTouch::GassButtonPressed);
    t.Field("GassButtonNotPressed", &TutorialTouch::GassButtonNotPressed);
    t.Op("G", &TutorialTouch::G);
    t.Op("B", &TutorialTouch::B);
    t.Op("Tilting", &TutorialTouch::Tilting);
    t.Op("Back", &TutorialTouch::Back);
}
