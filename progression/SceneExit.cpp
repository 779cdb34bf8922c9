#include "progression/SceneExit.h"

#include <string>

#include "platform/World.h"
#include "shell/LoadingScreen.h"

namespace game {

void SceneExit::Reload(eng::World& world) {
    const int index = world.activeSceneIndex();
    if (LoadingScreen* overlay = LoadingScreen::Find()) {
        overlay->Replay = true;
        overlay->ShowLoading(std::to_string(index));
    } else {
        world.LoadScene(index);
    }
    world.time().timeScale = 1.0f;
}

void SceneExit::ToGarage(eng::World& world) {
    if (LoadingScreen* overlay = LoadingScreen::Find()) {
        overlay->SetLoadingImage(core::levelNames::MainMenu);
        overlay->Replay = false;
        overlay->ShowLoading("MainMenu");
    } else {
        world.LoadScene("MainMenu");
    }
    world.time().timeScale = 1.0f;
}

} // namespace game
