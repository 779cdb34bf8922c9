#include "shell/LoadingScreen.h"

#include "platform/ui/CanvasGroup.h"

#include "daily/DailyMissionsManager.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "shell/Fade.h"

namespace game {

LoadingScreen* LoadingScreen::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<LoadingScreen>();
}

void LoadingScreen::Awake() {
    // The first overlay of the run stays the only one, with its picture and flags.
    gameObject().world().KeepFirstInstance(*this);
}

int LoadingScreen::ImageIndexFor(core::levelNames world) {
    switch (world) {
    case core::levelNames::MainMenu: return 0;
    case core::levelNames::Forest: return 1;
    case core::levelNames::Port: return 2;
    case core::levelNames::Canyon: return 3;
    case core::levelNames::Cliff: return 4;
    case core::levelNames::Desert: return 5;
    case core::levelNames::Winter: return 6;
    case core::levelNames::City: return 7;
    case core::levelNames::Cave: return 8;
    default: return -1;
    }
}

void LoadingScreen::SetLoadingImage(core::levelNames world) {
    int index = ImageIndexFor(world);
    if (index < 0 || index >= int(LoadingImages.size())) return;
    currentImage_ = index;
    SetPicture(ScreenImage, LoadingImages[size_t(index)]);
}

void LoadingScreen::ShowLoading(std::string sceneName) {
    if (DailyMissionsManager* daily = DailyMissionsManager::Existing()) daily->SaveMissionProgress();
    LevelName = std::move(sceneName);
    StartCoroutine(FadeInLoading());
}

void LoadingScreen::CloseLoading() { StartCoroutine(FadeOutLoading()); }

void LoadingScreen::BlockPointer(bool on) {
    for (eng::GameObject* o : {BG, ScreenImage})
        if (auto* group = o ? o->GetComponent<eng::CanvasGroup>() : nullptr) group->blocksRaycasts = on;
}

eng::Routine LoadingScreen::FadeInLoading() {
    for (eng::GameObject* o : {BG, Text, ScreenImage})
        if (o) o->SetActive(true);
    BlockPointer(true);
    FireTrigger(ScreenImage, "FadeIn");
    FireTrigger(BG, "FadeIn");
    co_await eng::WaitForSeconds{0.25f};
    eng::World& world = gameObject().world();
    if (Replay) {
        world.LoadScene(world.activeSceneIndex());
    } else if (!world.LoadScene(LevelName)) {
        // An unknown scene must not leave the player behind a curtain.
        eng::Log::Error("the loading overlay cannot load '" + LevelName + "'");
        StartCoroutine(FadeOutLoading());
    }
}

eng::Routine LoadingScreen::FadeOutLoading() {
    if (Text) Text->SetActive(false);
    // The new scene is ready: the fading curtain no longer keeps the player from it.
    BlockPointer(false);
    FireTrigger(BG, "FadeOut");
    FireTrigger(ScreenImage, "FadeOut");
    co_await eng::WaitForSeconds{0.25f};
    if (BG) BG->SetActive(false);
    if (ScreenImage) ScreenImage->SetActive(false);
}

} // namespace game

using game::LoadingScreen;
CREST_COMPONENT(LoadingScreen) {
    t.Field("LoadingImages", &LoadingScreen::LoadingImages);
    t.Field("ScreenImage", &LoadingScreen::ScreenImage);
    t.Field("Text", &LoadingScreen::Text);
    t.Field("BG", &LoadingScreen::BG);
    t.Field("LevelName", &LoadingScreen::LevelName);
    t.Field("Replay", &LoadingScreen::Replay);
    t.Op("ShowLoading", &LoadingScreen::ShowLoading);
    t.Op("CloseLoading", &LoadingScreen::CloseLoading);
}
