/*
 * Keeps the garage labels in step with the store: coins, the price of the car on view, and the
 * level and price of its four upgrades. Update polls the store but rewrites a text only when a
 * remembered value differs, so a purchase made elsewhere shows up without a call into this class.
 * The car lists are copied into a table by class, through which a class and position lead to an
 * index in Cars.
 */
#include "garage/GameManager.h"

#include <string>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "garage/Navigation.h"
#include "garage/PriceList.h"
#include "garage/UpgradeKinds.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// Gives ClassCars something to return by reference for a class that does not exist.
const std::vector<eng::TemplateRef> kNoCars;

void Show(eng::Text* label, bool on) {
    if (label && label->gameObject().activeSelf() != on) label->gameObject().SetActive(on);
}
} // namespace

// A Nav set beforehand wins, then one on the same object, then one anywhere in the world. It may
// still be null, which Update allows for.
void GameManager::Awake() {
    if (!Nav) Nav = gameObject().GetComponent<Navigation>();
    if (!Nav) Nav = gameObject().world().FindObjectOfType<Navigation>();
    FillClasses();
}

void GameManager::Start() {
    auto& prefs = core::Prefs();
    CurrentClass = prefs.GetInt(core::keys::kCurrentClass.Of());
    // CC holds copies, so the lists are taken again in case they changed since Awake.
    FillClasses();
    // The fuel tank has no start price of its own in the car table: its first
    // level is shown at the engine's, and a price once written stays.
    if (const PriceList* list = gameObject().GetComponent<PriceList>())
        for (int i = 0; i < int(list->Prices.size()); ++i)
            if (prefs.GetInt(core::keys::kGassPrice.Of(i)) == 0)
                prefs.SetInt(core::keys::kGassPrice.Of(i), list->Prices[std::size_t(i)].EnginePrice);
}

void GameManager::FillClasses() {
    CC[0] = SmallCars;
    CC[1] = MediumCars;
    CC[2] = LargeCars;
    CC[3] = Baggi;
}

const std::vector<eng::TemplateRef>& GameManager::ClassCars(int c) const {
    return c >= 0 && c < kClasses ? CC[std::size_t(c)] : kNoCars;
}

// Matches by template name, and the first match wins if a name occurs twice in Cars. A bad class,
// a bad position or a name not in Cars gives -1, which callers must check before indexing.
int GameManager::CarIdAt(int c, int position) const {
    const auto& cars = ClassCars(c);
    if (position < 0 || position >= int(cars.size())) return -1;
    for (std::size_t id = 0; id < Cars.size(); ++id)
        if (Cars[id].name == cars[std::size_t(position)].name) return int(id);
    return -1;
}

void GameManager::SetNumber(eng::Text* label, long long value, Shown& shown) {
    // Without a label the value is not remembered either, so a label attached later still gets its
    // number.
    if (!label || shown.value == value) return;
    shown.value = value;
    label->text = std::to_string(value);
}

// At the top level this label is hidden while PriceText writes FULL. Level 3 reads 3/10; the 10 is
// fixed text and has to be changed along with kMaxUpgradeLevel.
void GameManager::LevelText(int level, eng::Text* label) {
    if (!label) return;
    Show(label, level < kMaxUpgradeLevel);
    if (level < kMaxUpgradeLevel) label->text = std::to_string(level) + "/10";
}

void GameManager::PriceText(int level, int price, eng::Text* label) {
    if (!label) return;
    label->text = level < kMaxUpgradeLevel ? std::to_string(price) : "FULL";
}

void GameManager::Update() {
    const auto& prefs = core::Prefs();
    // Comes before the Nav check, so the coins are shown even without navigation.
    SetNumber(Coins, core::keys::Coins(prefs), coins_);
    if (!Nav) return;
    const int car = Nav->CurrentCar;
    Test = car;
    if (Nav->InCar && Nav->ShowClass >= 0 && Nav->ShowClass < int(CarPrice.size())) {
        eng::Text* label = CarPrice[std::size_t(Nav->ShowClass)];
        const bool owned = core::keys::CarOwned(car, prefs);
        Show(label, !owned);
        // There may be more labels than classes; one beyond kClasses is shown or hidden but gets
        // no number, which keeps the price_ index in range.
        if (!owned && Nav->ShowClass < kClasses)
            SetNumber(label, core::keys::CarPrice(car, prefs), price_[std::size_t(Nav->ShowClass)]);
    }
    if (!Nav->InUpgrades) return;
    struct Row {
        const core::KeyDef& level;
        const core::KeyDef& price;
        eng::Text* levelLabel;
        eng::Text* priceLabel;
    };
    const Row rows[] = {
        {core::keys::kEngineU, core::keys::kEnginePrice, EngineUpd, EnginePrice},
        {core::keys::kSuspentionU, core::keys::kSuspentionPrice, SuspentionUpd, SuspentionPrice},
        {core::keys::kWheelsU, core::keys::kWheelsPrice, WheelsUpd, WheelsPrice},
        {core::keys::kGassU, core::keys::kGassPrice, GassUpd, GassPrice},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const int level = prefs.GetInt(rows[i].level.Of(car));
        const int price = prefs.GetInt(rows[i].price.Of(car));
        // Rebuilt only when what they show changes: the car, its level or its price.
        const long long levelState = (long long)car * 1000 + level;
        // Every full upgrade shares the state -2, so a changed price behind FULL rewrites nothing.
        // The car is not part of this state, as equal prices give equal text.
        const long long priceState = level >= kMaxUpgradeLevel ? -2 : (long long)price;
        // Row i uses slots 2i for the level and 2i + 1 for the price, so upgrade_ needs two
        // entries per row: the third row has 4 and 5.
        Shown& levelShown = upgrade_[i * 2];
        Shown& priceShown = upgrade_[i * 2 + 1];
        // The level state includes the car: car 3 at level 4 gives 3004, car 4 at the same level
        // 4004. Levels must stay below 1000 to keep cars apart.
        if (levelShown.value != levelState) {
            levelShown.value = levelState;
            LevelText(level, rows[i].levelLabel);
        }
        if (priceShown.value != priceState) {
            priceShown.value = priceState;
            PriceText(level, price, rows[i].priceLabel);
        }
    }
}

} // namespace game

using game::GameManager;
// CC is left out because FillClasses derives it from the four class lists.
CREST_COMPONENT(GameManager) {
    t.Field("SpawnPoint", &GameManager::SpawnPoint);
    t.Field("Nav", &GameManager::Nav);
    t.Field("CarPrice", &GameManager::CarPrice);
    t.Field("EnginePrice", &GameManager::EnginePrice);
    t.Field("SuspentionPrice", &GameManager::SuspentionPrice);
    t.Field("WheelsPrice", &GameManager::WheelsPrice);
    t.Field("GassPrice", &GameManager::GassPrice);
    t.Field("Coins", &GameManager::Coins);
    t.Field("EngineUpd", &GameManager::EngineUpd);
    t.Field("SuspentionUpd", &GameManager::SuspentionUpd);
    t.Field("WheelsUpd", &GameManager::WheelsUpd);
    t.Field("GassUpd", &GameManager::GassUpd);
    t.Field("Test", &GameManager::Test);
    t.Field("SmallCars", &GameManager::SmallCars);
    t.Field("MediumCars", &GameManager::MediumCars);
    t.Field("LargeCars", &GameManager::LargeCars);
    t.Field("Baggi", &GameManager::Baggi);
    t.Field("Cars", &GameManager::Cars);
    t.Field("CurrentClass", &GameManager::CurrentClass);
}
