/*
 * Passes the scene straight on to "MainMenu", leaving a one-shot flag for the arrival to take.
 */
#include "garage/GarageRaceEntry.h"

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "shell/LoadingScreen.h"

namespace game {

namespace {
bool gMapRequested = false;
} // namespace

void GarageRaceEntry::RequestMap() { gMapRequested = true; }

// Reading also clears, so a second call returns false until RequestMap runs again.
bool GarageRaceEntry::TakeMapRequest() {
    const bool requested = gMapRequested;
    gMapRequested = false;
    return requested;
}

void GarageRaceEntry::Start() {
    // Set before the load starts; the flag is file-level, so it outlives this scene's object.
    RequestMap();
    eng::World& world = gameObject().world();
    if (LoadingScreen* overlay = LoadingScreen::Find()) {
        overlay->Replay = false;
        overlay->SetLoadingImage(core::levelNames::MainMenu);
        overlay->ShowLoading("MainMenu");
    } else if (!world.LoadScene("MainMenu")) {
        eng::Log::Error("the scene Garage cannot reach the garage");
    }
}

} // namespace game

using game::GarageRaceEntry;
CREST_COMPONENT(GarageRaceEntry) {}
