#include "progression/UnlockLevel.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/CupManager.h"
#include "progression/MissionsManager.h"

namespace game {

void UnlockLevel::Tint(eng::Color color) {
    // The button puts its state colour on the image every frame, so the tint
    // is the button's own colour in both states; the world colour of the
    // image stays underneath it.
    if (auto* button = gameObject().GetComponent<eng::Button>()) {
        button->normalColor = color;
        button->disabledColor = color;
    } else if (ButtonSprite) {
        ButtonSprite->SetTint(color);
    }
}

void UnlockLevel::Start() {
    if (!ButtonSprite) ButtonSprite = gameObject().GetComponent<eng::UIImage>();
    auto* button = gameObject().GetComponent<eng::Button>();
    last = false;

    // A boss group counts its missions before the button decides: the map is
    // shown only after the garage has started, so a group finished in the last
    // race opens its boss the first time the map is seen again.
    if (Boss) {
        MissionsComplited = 0;
        for (int i = 0; i < BossMisssionsNum; ++i)
            if (core::keys::MissionCompleted(BossNum, i)) ++MissionsComplited;
        if (BossMisssionsNum > 0 && MissionsComplited == BossMisssionsNum) core::keys::SetLevelOpen(LevelToUnlock);
        last = MissionsComplited == BossMisssionsNum - 1;
    }

    const bool open = core::keys::LevelOpen(Level);
    if (button) button->interactable = open;
    Tint(open ? kOpen : kClosed);
    if (LockIcon) LockIcon->SetActive(!open);

    if (Boss && core::keys::BossBeaten(BossNum)) {
        if (button) button->interactable = false;
        if (ButtonSprite && !BossImageDef.empty()) ButtonSprite->sprite = BossImageDef;
        Tint(kClosed);
    }
}

void UnlockLevel::LastMissionSet() {
    eng::World& world = gameObject().world();
    if (eng::GameObject* description = world.FindIncludingInactive("Description"))
        if (auto* label = description->GetComponent<eng::LocalizedText>()) {
            label->SetArguments({});
            label->SetPhrase("");
        }
    if (CupManager* cup = CupManager::Find()) cup->Clear();
    if (last)
        if (MissionsManager* carrier = MissionsManager::Find()) carrier->LastMission = true;
}

void UnlockLevel::activatelastmission() {
    core::SaveStore& prefs = core::Prefs();
    core::keys::SetMissionCompleted(BossNum, 0, prefs);
    core::keys::ClearMissionCompleted(BossNum, 1, prefs);
    core::keys::SetMissionCompleted(BossNum, 2, prefs);
    prefs.SetInt(core::keys::kBossRewardSideDecal.Of(0), 0);
    prefs.SetInt(core::keys::kBossRewardTopDecal.Of(0), 0);
    prefs.SetInt(core::keys::kBossRewardRims.Of(0), 0);
}

} // namespace game

using game::UnlockLevel;
CREST_COMPONENT(UnlockLevel) {
    t.Field("Level", &UnlockLevel::Level);
    t.Field("LeanText", &UnlockLevel::LeanText);
    t.Field("LevelToUnlock", &UnlockLevel::LevelToUnlock);
    t.Field("Boss", &UnlockLevel::Boss);
    t.Field("BossNum", &UnlockLevel::BossNum);
    t.Field("BossImageDef", &UnlockLevel::BossImageDef);
    t.Field("BossMisssionsNum", &UnlockLevel::BossMisssionsNum);
    t.Field("MissionsComplited", &UnlockLevel::MissionsComplited);
    t.Field("CarGroupToOpen", &UnlockLevel::CarGroupToOpen);
    t.Field("ButtonSprite", &UnlockLevel::ButtonSprite);
    t.Field("last", &UnlockLevel::last);
    t.Field("LockIcon", &UnlockLevel::LockIcon);
    t.Op("LastMissionSet", &UnlockLevel::LastMissionSet);
    t.Op("activatelastmission", &UnlockLevel::activatelastmission);
}
