#include "shell/Logo.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/Fade.h"

namespace game {

void Logo::Start() {
    eng::World& world = gameObject().world();
    world.DontDestroyOnLoad(gameObject());
    bootLoads_ = world.sceneLoads();
    if (Loading) Loading->SetActive(false);
    if (LoadingScreen)
        if (auto* animator = LoadingScreen->GetComponent<eng::Animator>()) animator->unscaledTime = true;
    StartCoroutine(LogoAnim());
}

eng::Routine Logo::LogoAnim() {
    if (LoadingScreen) {
        LoadingScreen->SetActive(true);
        FireTrigger(LoadingScreen, "FadeIn");
    }
    co_await eng::WaitForSeconds{kFade};
    co_await eng::WaitForSeconds{WaitTime};
    eng::World& world = gameObject().world();
    if (world.sceneLoads() != bootLoads_ || !world.pendingScene().empty()) {
        // Another scene was asked for meanwhile; routing now would undo it.
        DestroyLogo();
        co_return;
    }
    world.LoadScene(core::keys::TutorialStage() != 0 ? "MainMenu" : "Tutorial");
}

eng::Routine Logo::LogoDest() {
    // On its way out the logo no longer stands between the player and the new scene.
    if (LoadingScreen)
        if (auto* group = LoadingScreen->GetComponent<eng::CanvasGroup>()) group->blocksRaycasts = false;
    FireTrigger(LoadingScreen, "FadeOut");
    co_await eng::WaitForSecondsRealtime{kFade};
    gameObject().world().Destroy(gameObject());
}

void Logo::DestroyLogo() {
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(LogoDest());
}

void Logo::DestroyIfPresent() {
    if (!eng::World::HasCurrent()) return;
    if (Logo* logo = eng::World::Current().FindObjectOfType<Logo>()) logo->DestroyLogo();
}

void LogoDestTut::Start() { Logo::DestroyIfPresent(); }

void LoadScene::Load() { gameObject().world().LoadScene(1); }

} // namespace game

using game::Logo;
using game::LogoDestTut;
using game::LoadScene;
CREST_COMPONENT(Logo) {
    t.Field("LoadingScreen", &Logo::LoadingScreen);
    t.Field("WaitTime", &Logo::WaitTime);
    t.Field("Loading", &Logo::Loading);
    t.Op("DestroyLogo", &Logo::DestroyLogo);
}
CREST_COMPONENT(LogoDestTut) {}
CREST_COMPONENT(LoadScene) { t.Op("Load", &LoadScene::Load); }
