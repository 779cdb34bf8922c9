#include "garage/VisualLock.h"

#include "progression/BossRewardDB.h"

#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "garage/DecalBase.h"
#include "garage/MaterialBase.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

bool FromName(std::string_view name, visualType& out) {
    // Value names spelled from the enumerators, as the core enumerations do.
#define VISUAL_TYPE(v) std::pair<std::string_view, visualType>(#v, visualType::v)
    static constexpr std::pair<std::string_view, visualType> kNames[] = {VISUAL_TYPE(VinilTop), VISUAL_TYPE(VinilSide),
                                                                        VISUAL_TYPE(Rims)};
#undef VISUAL_TYPE
    for (auto [n, v] : kNames)
        if (n == name) return out = v, true;
    return false;
}

void VisualLock::Awake() {
    // The item button is the one this lock sits on unless the scene names another.
    if (!ButtonV) ButtonV = gameObject().GetComponent<eng::Button>();
    if (!DecB) DecB = DecalBase::Find();
    if (!NS) NS = NavigationS::Find();
}

void VisualLock::UpdateAll() {
    if (!eng::World::HasCurrent()) return;
    for (VisualLock* lock : eng::World::Current().FindObjectsOfType<VisualLock>(true)) lock->IconsUpdate();
}

void VisualLock::IconsUpdate() {
    if (!DecB) DecB = DecalBase::Find();
    if (!NS) NS = NavigationS::Find();
    if (!DecB || !NS) return;
    const core::SaveStore& prefs = core::Prefs();
    const int car = NS->CurrentIDcar;
    const MaterialBase* rims = MaterialBase::Find();
    int bonus = 0, price = 0, current = 0;
    const core::KeyDef* unlock = nullptr;
    switch (Type) {
    case visualType::VinilTop:
        bonus = DecB->Bonus(true, ItemID);
        price = DecB->Price(true, ItemID);
        current = prefs.GetInt(core::keys::kVinilTop.Of(car));
        unlock = &core::keys::kTopDecal;
        break;
    case visualType::VinilSide:
        bonus = DecB->Bonus(false, ItemID);
        price = DecB->Price(false, ItemID);
        current = prefs.GetInt(core::keys::kVinilSide.Of(car));
        unlock = &core::keys::kSideDecal;
        break;
    case visualType::Rims:
        bonus = DecB->RimBonus(ItemID);
        price = rims ? rims->Price(ItemID) : 0;
        current = prefs.GetInt(core::keys::kRimID.Of(car));
        unlock = &core::keys::kRimsLock;
        break;
    }
    if (Bonus) {
        Bonus->gameObject().SetActive(bonus != 0);
        Bonus->text = bonus != 0 ? "+" + std::to_string(bonus) + "%" : "";
    }
    if (Price) Price->text = ItemID == current ? "" : core::NumberText(price);

    // A boss reward opens through the boss reward table (a boss win marks its
    // row); without a table such an item shows locked with its boss named.
    int flag = prefs.GetInt(unlock->Of(car, ItemID));
    if (BossReward) {
        const BossRewardDB* table = BossRewardDB::Find();
        const bool rowKnown = table && BossNum >= 0 && BossNum < int(table->Rewards.size());
        const RewardDB row = rowKnown ? table->Rewards[size_t(BossNum)] : RewardDB{};
        flag = Type == visualType::VinilTop ? row.VynilTop : Type == visualType::VinilSide ? row.VynilSide : row.Rims;
    }
    if (flag != 0 && flag != 1) return;
    const bool open = flag == 1;
    if (ButtonV) ButtonV->interactable = open;
    if (LockImage) {
        LockImage->SetActive(!open);
        // Where the item comes from.
        std::vector<eng::LocalizedText*> labels;
        LockImage->GetComponentsInChildren(labels, true);
        for (eng::LocalizedText* label : labels) {
            label->SetPhrase(BossReward ? "UnlockFromBoss" : "UnlockFromCases");
            label->SetArguments({std::to_string(BossNum)});  // bosses count from 1
        }
    }
}

} // namespace game

using game::VisualLock;
CREST_COMPONENT(VisualLock) {
    t.Field("BossReward", &VisualLock::BossReward);
    t.Field("BossNum", &VisualLock::BossNum);
    t.Field("Type", &VisualLock::Type);
    t.Field("ItemID", &VisualLock::ItemID);
    t.Field("ButtonV", &VisualLock::ButtonV);
    t.Field("LockImage", &VisualLock::LockImage);
    t.Field("Bonus", &VisualLock::Bonus);
    t.Field("Price", &VisualLock::Price);
    t.Field("DecB", &VisualLock::DecB);
    t.Field("NS", &VisualLock::NS);
    t.Op("IconsUpdate", &VisualLock::IconsUpdate);
}
