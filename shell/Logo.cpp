#include "shell/Logo.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "shell/Fade.h"

namespace game {

void Logo::Start() {
    gameObject().world().DontDestroyOnLoad(gameObject());
    if (Loading) Loading->SetActive(false);
    StartCoroutine(LogoAnim());
}

eng::Routine Logo::LogoAnim() {
    if (LoadingScreen) {
        LoadingScreen->SetActive(true);
        FireTrigger(LoadingScreen, "FadeIn");
    }
    co_await eng::WaitForSeconds{0.25f};
    co_await eng::WaitForSeconds{WaitTime};
    gameObject().world().LoadScene(core::keys::TutorialStage() != 0 ? "MainMenu" : "Tutorial");
}

eng::Routine Logo::LogoDest() {
    FireTrigger(LoadingScreen, "FadeOut");
    co_await eng::WaitForSeconds{0.25f};
    gameObject().world().Destroy(gameObject());
}

void Logo::DestroyLogo() { StartCoroutine(LogoDest()); }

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
