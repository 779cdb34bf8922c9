#include "progression/MapNavigation.h"

#include <algorithm>

#include "daily/DailyMissionsManager.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "progression/MissionsManager.h"
#include "shell/Logo.h"

namespace game {

namespace {
const eng::Color kRaceReady(155, 191, 40, 255);
const eng::Color kRaceBlocked(175, 175, 175, 255);

// The empty phrase on a description label.
void ClearLabel(eng::LocalizedText* label) {
    if (!label) return;
    label->SetArguments({});
    label->SetPhrase("");
}
} // namespace

void MapNavigation::SetRaceButton(const eng::World& world, bool enabled) {
    eng::GameObject* button = world.FindWithTag("StartRace");
    if (!button) return;
    if (auto* b = button->GetComponent<eng::Button>()) b->interactable = enabled;
    if (auto* image = button->GetComponent<eng::UIImage>()) image->color = enabled ? kRaceReady : kRaceBlocked;
}

void MapNavigation::Start() {
    Logo::DestroyIfPresent();
    MM = MissionsManager::Find();
    if (MM) {
        MM->LastMission = false;
        LevelID = MM->LastLevel;
    }
}

void MapNavigation::Update() {
    if (!Move || !MapContent || !MapCoord) return;
    eng::Vec3 marker = MapCoord->transform().localPosition;
    Dist = {-marker.x, -marker.y};
    // The marker's bounds suit a viewport of the reference width; a wider one
    // (21:9) would see past the map's ends, so the target keeps the map covering it.
    if (const float reach = ContentReach(); reach >= 0.0f) Dist.x = eng::Mathf::Clamp(Dist.x, -reach, reach);
    eng::Vec3& content = MapContent->transform().localPosition;
    float t = kScrollRate * gameObject().world().time().deltaTime;
    content = {eng::Mathf::Lerp(content.x, Dist.x, t), eng::Mathf::Lerp(content.y, Dist.y, t), 0.0f};
    SetDragging(false);
    if (eng::Distance(eng::Vec2{content.x, content.y}, Dist) < kArriveDistance) {
        Move = false;
        SetDragging(true);
    }
}

float MapNavigation::ContentReach() const {
    const eng::UIRect* view = Scroll ? Scroll->GetComponent<eng::UIRect>() : nullptr;
    if (!MapContent || !view || !MapContent->laidOut() || !view->laidOut()) return -1.0f;
    const float width = MapContent->size().x * MapContent->transform().localScale.x;
    return std::max(0.0f, 0.5f * (width - view->size().x));
}

void MapNavigation::SetDragging(bool on) {
    if (!Scroll) return;
    if (auto* scroll = Scroll->GetComponent<eng::ScrollRect>()) scroll->SetEnabled(on);
}

void MapNavigation::NameLevel(std::string LevelN) { LevelName = std::move(LevelN); }

void MapNavigation::SetCurrentLevel(int level) {
    if (MM) MM->CurrentLevel = level;
    if (DailyMissionsManager* daily = DailyMissionsManager::Existing()) daily->levelNum = level;
}

void MapNavigation::SetNextOpenLevel(int NextLevelID) {
    if (MM) MM->NextLevelToOpen = NextLevelID;
}

void MapNavigation::NumLevel(int Level) { LevelID = Level; }

void MapNavigation::MoveCamera() { Move = true; }

void MapNavigation::StopCamera() { Move = false; }

void MapNavigation::MoveToLevelTransform(eng::GameObject* NextLevelTransform) {
    if (!NextLevelTransform) return;
    xPos = eng::Mathf::Clamp(NextLevelTransform->transform().localPosition.x, xPosMin, xPosMax);
    if (MapCoord) MapCoord->transform().localPosition = {xPos, 0.0f, 0.0f};
}

void MapNavigation::OpenBossPanel(int PanelID) {
    SetRaceButton(gameObject().world(), false);
    // The scene binds only indices of existing panels; anything else changes nothing more.
    if (PanelID >= 0 && PanelID < int(BossPanel.size()) && BossPanel[size_t(PanelID)])
        BossPanel[size_t(PanelID)]->SetActive(true);
}

void MapNavigation::CloseBossPanel() {
    for (eng::GameObject* panel : BossPanel)
        if (panel) panel->SetActive(false);
}

void MapNavigation::DisableRaceButton() {
    ClearLabel(DescritionText);
    ClearLabel(DescritionTextArgs);
    SetRaceButton(gameObject().world(), false);
}

} // namespace game

using game::MapNavigation;
CREST_COMPONENT(MapNavigation) {
    t.Field("BossPanel", &MapNavigation::BossPanel);
    t.Field("MapContent", &MapNavigation::MapContent);
    t.Field("Scroll", &MapNavigation::Scroll);
    t.Field("DescritionText", &MapNavigation::DescritionText);
    t.Field("DescritionTextArgs", &MapNavigation::DescritionTextArgs);
    t.Field("nTime", &MapNavigation::nTime);
    t.Field("MapCoord", &MapNavigation::MapCoord);
    t.Field("LevelID", &MapNavigation::LevelID);
    t.Field("LevelName", &MapNavigation::LevelName);
    t.Field("LDB", &MapNavigation::LDB);
    t.Field("Move", &MapNavigation::Move);
    t.Field("Dist", &MapNavigation::Dist);
    t.Field("LevelPoint", &MapNavigation::LevelPoint);
    t.Field("xPos", &MapNavigation::xPos);
    t.Field("xPosMin", &MapNavigation::xPosMin);
    t.Field("xPosMax", &MapNavigation::xPosMax);
    t.Field("MM", &MapNavigation::MM);
    t.Op("NameLevel", &MapNavigation::NameLevel);
    t.Op("SetCurrentLevel", &MapNavigation::SetCurrentLevel);
    t.Op("SetNextOpenLevel", &MapNavigation::SetNextOpenLevel);
    t.Op("NumLevel", &MapNavigation::NumLevel);
    t.Op("MoveCamera", &MapNavigation::MoveCamera);
    t.Op("StopCamera", &MapNavigation::StopCamera);
    t.Op("MoveToLevelTransform", &MapNavigation::MoveToLevelTransform);
    t.Op("OpenBossPanel", &MapNavigation::OpenBossPanel);
    t.Op("CloseBossPanel", &MapNavigation::CloseBossPanel);
    t.Op("DisableRaceButton", &MapNavigation::DisableRaceButton);
}
