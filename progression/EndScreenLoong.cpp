#include "progression/EndScreenLoong.h"

#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "progression/LongLevelRules.h"
#include "progression/MissionsManager.h"
#include "progression/SceneExit.h"

namespace game {
namespace {
eng::Text* LabelOf(eng::World& world, std::string_view name) {
    eng::GameObject* o = world.FindIncludingInactive(name);
    return o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
}
} // namespace

void EndScreenLoong::FindLabels() {
    eng::World& world = gameObject().world();
    if (!CoinsText_end) CoinsText_end = LabelOf(world, "CoinsText_end");
    if (!BestLegth) BestLegth = LabelOf(world, "BestLegth");
    if (!CurrentLength) CurrentLength = LabelOf(world, "CurrentLength");
    if (!NewRecorAnim) NewRecorAnim = world.FindIncludingInactive("NewRecorAnim");
    if (!DoubleButton) DoubleButton = world.FindIncludingInactive("DoubleButton");
}

// The badge is hidden when the screen first wakes, which is the moment the run
// ends and shows it: Start would come a frame later, after SetEndScreen had
// put the badge up, and take a new record's badge away again.
void EndScreenLoong::Awake() {
    FindLabels();
    if (NewRecorAnim) NewRecorAnim->SetActive(false);
}

void EndScreenLoong::Start() { FindLabels(); }

void EndScreenLoong::SetEndScreen(int c, float m) {
    FindLabels();
    core::SaveStore& prefs = core::Prefs();
    if (DoubleButton) DoubleButton->SetActive(LongLevelRules::DoublePrizeOffered(c));
    mon = c;
    if (CoinsText_end) CoinsText_end->text = core::NumberText(c);
    MissionsManager* carrier = MissionsManager::Find();
    const int level = carrier ? carrier->CurrentLevel : 0;
    // The best distance shown is the record from before this run.
    const float record = core::keys::LongLevelRecord(level, prefs);
    if (BestLegth) BestLegth->text = LongLevelRules::MetresText(record);
    if (CurrentLength) CurrentLength->text = LongLevelRules::MetresText(m);
    if (!NewRecord) return;
    core::keys::SetLongLevelRecord(level, float(LongLevelRules::WholeMetres(m)), prefs);
    if (NewRecorAnim) {
        NewRecorAnim->SetActive(true);
        NewRecorAnim->transform().localScale = {1.0f, 1.0f, 1.0f};
        if (auto* animator = NewRecorAnim->GetComponent<eng::Animator>()) animator->Play("MedalShow");
    }
    NewRecord = false;
}

void EndScreenLoong::DoublePrize() {
    core::SaveStore& prefs = core::Prefs();
    const int paid = core::keys::LongRunCoins(prefs);
    // The run's coins are paid a second time once: the store forgets them as
    // they are paid, so a second advert (or a second press) pays nothing.
    if (paid <= 0) return;
    core::keys::SetLongRunCoins(0, prefs);
    core::keys::SetCoins(core::keys::Coins(prefs) + paid, prefs);
    DailyMissionsManager& daily = DailyMissionsManager::Instance();
    daily.MissionCountUpdate(paid, core::MissionType::EarnMoney, core::MissionCountType::Any);
    daily.MissionCountUpdate(1, core::MissionType::GetDoubleReward, core::MissionCountType::Any);
    daily.SaveMissionProgress();
    if (CoinsText_end) CoinsText_end->text = core::NumberText(mon * 2);
    if (DoubleButton) DoubleButton->SetActive(false);
}

void EndScreenLoong::Replay() {
    core::Prefs().Flush();
    SceneExit::Reload(gameObject().world());
}

void EndScreenLoong::ExitConfurmed() {
    core::Prefs().Flush();
    SceneExit::ToGarage(gameObject().world());
}

} // namespace game

using game::EndScreenLoong;
CREST_COMPONENT(EndScreenLoong) {
    t.Field("CoinsText_end", &EndScreenLoong::CoinsText_end);
    t.Field("BestLegth", &EndScreenLoong::BestLegth);
    t.Field("CurrentLength", &EndScreenLoong::CurrentLength);
    t.Field("NewRecord", &EndScreenLoong::NewRecord);
    t.Field("NewRecorAnim", &EndScreenLoong::NewRecorAnim);
    t.Field("DoubleButton", &EndScreenLoong::DoubleButton);
    t.Field("mon", &EndScreenLoong::mon);
    t.Op("DoublePrize", &EndScreenLoong::DoublePrize);
    t.Op("Replay", &EndScreenLoong::Replay);
    t.Op("ExitConfurmed", &EndScreenLoong::ExitConfurmed);
}
