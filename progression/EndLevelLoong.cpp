#include "progression/EndLevelLoong.h"

#include "core/SaveKeys.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "progression/EndScreenLoong.h"
#include "progression/GasLoong.h"
#include "core/TextFormat.h"
#include "progression/LongLevelRules.h"
#include "progression/MissionsManager.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/TouchButton.h"

namespace game {
namespace {
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void EndLevelLoong::Start() {
    eng::World& world = gameObject().world();
    coins = 0;
    core::keys::SetLongRunCoins(0);
    auto named = [&world](eng::GameObject*& field, std::string_view name) {
        if (!field) field = world.FindIncludingInactive(name);
    };
    named(Pause, "Pause");
    named(InputEasyLoong, "InputEasyLoong");
    named(EndScreenLoong, "EndScreenLoong");
    Show(EndScreenLoong, false);
    if (!TB) TB = world.FindObjectOfType<TouchButton>(true);
    if (!CF)
        if (eng::GameObject* camera = world.Find("Camera")) CF = camera->GetComponent<CameraFollow>();
    ended = false;
    LoongLevel = true;
    if (!ESL) ESL = EndScreenLoong ? EndScreenLoong->GetComponent<game::EndScreenLoong>() : nullptr;
    if (!ESL) ESL = world.FindObjectOfType<game::EndScreenLoong>(true);
    if (!GL) GL = world.FindObjectOfType<GasLoong>(true);
    // The driving controls are the panel that shows the fuel, whatever its name.
    if (!InputEasyLoong && GL) InputEasyLoong = &GL->gameObject();
    named(SpawnPoint, "SpawnPoint_wcu");
    named(SpawnPoint, "SpawnPoint");
    FindPlayer();
    WinCof = float(core::keys::RewardBonusPercent(core::keys::CurrentCar()));
}

void EndLevelLoong::FindPlayer() {
    if (!Player) Player = gameObject().world().FindWithTag("Player");
}

void EndLevelLoong::Update() {
    if (end) return;
    FindPlayer();
    // Far along a long track only the triggers near the car need shapes.
    if (Player) gameObject().world().System<eng::PhysicsWorld>().SetActivityFocus(Player);
    if (GL && GL->CoinsText_game && (GL->CoinsText_game != coinsLabel_ || coins_end != shownCoins_)) {
        GL->CoinsText_game->text = core::NumberText(coins_end);
        coinsLabel_ = GL->CoinsText_game;
        shownCoins_ = coins_end;
    }
    if (SpawnPoint && Player) {
        const eng::Vec3 d = Player->transform().position() - SpawnPoint->transform().position();
        Distance = d.Length();
        if (Distance > maxDistance) maxDistance = Distance;
    }
    const std::int32_t metres = LongLevelRules::WholeMetres(maxDistance);
    if (GL && GL->Distance_text && (GL->Distance_text != distanceLabel_ || metres != shownMetres_)) {
        GL->Distance_text->text = LongLevelRules::MetresText(maxDistance);
        distanceLabel_ = GL->Distance_text;
        shownMetres_ = metres;
    }
}

void EndLevelLoong::OnTriggerEnter(eng::Collider& other) {
    if (other.transform().root()->gameObject().tag == "Player") EndLevel();
}

void EndLevelLoong::AddCoins(int c) {
    if (end) return;  // coins after the end would be shown but never paid
    coins += c;
    coins_end += c;
}

void EndLevelLoong::EndLevel() {
    if (end) return;
    end = true;
    core::SaveStore& prefs = core::Prefs();
    MissionsManager* carrier = MissionsManager::Find();
    const int level = carrier ? carrier->CurrentLevel : 0;
    if (ESL && LongLevelRules::IsNewRecord(core::keys::LongLevelRecord(level, prefs), maxDistance)) ESL->NewRecord = true;

    if (CF) CF->StartMove = false;
    if (TB) TB->EngineWork = 0;
    eng::Links::Set(eng::Links::InTree(Player, "CarAudioILH"), "EngineWork", 0);
    Show(Pause, false);
    Show(InputEasyLoong, false);
    Show(EndScreenLoong, true);

    coins += LongLevelRules::Bonus(coins, WinCof);
    coins_end = coins;
    core::keys::SetCoins(core::keys::Coins(prefs) + coins, prefs);
    core::keys::SetLongRunCoins(core::keys::LongRunCoins(prefs) + coins, prefs);
    if (ESL) ESL->SetEndScreen(coins_end, maxDistance);

    DailyMissionsManager& daily = DailyMissionsManager::Instance();
    daily.MissionCountUpdate(coins, core::MissionType::EarnMoney, core::MissionCountType::Any);
    daily.MissionCountUpdate(LongLevelRules::WholeMetres(maxDistance), core::MissionType::DriveDistance,
                             core::MissionCountType::Car);
    daily.SaveMissionProgress();
    ended = true;
}

} // namespace game

using game::EndLevelLoong;
CREST_COMPONENT(EndLevelLoong) {
    t.Field("InputEasyLoong", &EndLevelLoong::InputEasyLoong);
    t.Field("Pause", &EndLevelLoong::Pause);
    t.Field("EndScreenLoong", &EndLevelLoong::EndScreenLoong);
    t.Field("ESL", &EndLevelLoong::ESL);
    t.Field("GL", &EndLevelLoong::GL);
    t.Field("CF", &EndLevelLoong::CF);
    t.Field("TB", &EndLevelLoong::TB);
    t.Field("SpawnPoint", &EndLevelLoong::SpawnPoint);
    t.Field("Player", &EndLevelLoong::Player);
    t.Field("Distance", &EndLevelLoong::Distance);
    t.Field("maxDistance", &EndLevelLoong::maxDistance);
    t.Field("coins_end", &EndLevelLoong::coins_end);
    t.Field("end", &EndLevelLoong::end);
    t.Field("ended", &EndLevelLoong::ended);
    t.Field("LoongLevel", &EndLevelLoong::LoongLevel);
    t.Field("WinCof", &EndLevelLoong::WinCof);
    t.Field("coins", &EndLevelLoong::coins);
    t.Op("EndLevel", &EndLevelLoong::EndLevel);
    t.Op("AddCoins", &EndLevelLoong::AddCoins);
}
