/*
 * Runs the garage screen: it puts one car from a list on show and lets the player browse, buy,
 * upgrade, paint, tint, put vinyls on and fit rims to it, then start the chosen level. Saved state
 * lives in the prefs store, while the fields hold what is being previewed. A preview changes the
 * look and fields alone, a purchase checks the coins and writes the store, and the close methods
 * rebuild the look from the store. Awake puts the saved car on show, and Start relies on that car
 * when it fills in the labels, buttons and rims.
 */
#include "garage/NavigationS.h"

#include "shell/UIAudio.h"

#include <algorithm>
#include <string>

#include "core/Enums.h"
#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "garage/CarGrID.h"
#include "garage/CarLvl.h"
#include "garage/CarStats.h"
#include "garage/ColorCahnger.h"
#include "garage/ColorPalete.h"
#include "garage/DecalBase.h"
#include "garage/DecalSpecial.h"
#include "garage/GarageRaceEntry.h"
#include "garage/MaterialBase.h"
#include "garage/RimChanger.h"
#include "garage/RimsPriceUpd.h"
#include "garage/VisualLock.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "garage/UpgradeInfo.h"
#include "garage/UpgradePrice.h"
#include "garage/ShowroomCar.h"
#include "platform/Commands.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Text.h"
#include "progression/MapNavigation.h"
#include "shell/LoadingScreen.h"
#include "vehicle/CarUpgrades.h"

namespace game {

namespace {
// Start counts arrivals in the store: with 3 saved it stores 4 and shows nothing, with 4 saved it
// reaches 5, shows the advert and stores 0.
constexpr int kAdsEvery = 5; // garage arrivals per interstitial
constexpr int kMapPanel = 1; // the level map's entry in MenuPanel
constexpr int kPaintPrice = 500; // per zone
constexpr int kTintPrice = 250;
constexpr int kVinylColourPrice = 250;
constexpr int kRimColourPrice = 500;
// Both rim zones start with this palette entry. RimsSelect previews an unfitted rim in it and
// BuyRims saves it, so what is previewed is what is bought.
constexpr int kNewRimColour = 1;
// Palette entries a newly bought vinyl gets.
constexpr int kNewRoofVinylColour = 102;
constexpr int kNewSideVinylColour = 1;

// Scene references may be left unset, so a null object is skipped here and callers need no check
// of their own.
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The paint tabs stand in a column at an even pitch. A one-zone car has no
// second-zone tab: the tabs under it move up into its place rather than leave
// a hole, and move back down when a two-zone car brings it back.
void ShowInColumn(eng::GameObject* tab, bool on) {
    // With the tab above at y -100 and this one at -180 the pitch is 80. Hiding this tab lifts the
    // one at -260 to -180, and showing it again pushes that one back to -260.
    if (!tab) return;
    eng::Transform* column = tab->transform().parent();
    auto* rect = tab->GetComponent<eng::UIRect>();
    // A tab already in the wanted state must leave here, or a repeated call would shift the tabs
    // below it a second time.
    if (tab->activeSelf() == on || !column || !rect) return Show(tab, on);
    const auto& tabs = column->children();
    const auto at = std::find(tabs.begin(), tabs.end(), &tab->transform());
    eng::UIRect* above = nullptr;
    // The last earlier sibling that has a rectangle gives the pitch. Without one there is no
    // distance to measure, so the tab is switched with no shifting.
    for (auto it = tabs.begin(); it != at; ++it)
        if (auto* r = (*it)->gameObject().GetComponent<eng::UIRect>()) above = r;
    if (!above || at == tabs.end()) return Show(tab, on);
    // The hidden tab keeps its own position, so the same y and pitch come out when it is shown
    // again and the two shifts cancel out.
    const float y = rect->anchoredPosition().y;
    const float pitch = above->anchoredPosition().y - y;
    // While the tab is hidden, its lower neighbour stands at exactly the same y. The half unit of
    // tolerance makes that neighbour count as below, so it is moved back down.
    for (auto it = at + 1; it != tabs.end(); ++it)
        if (auto* r = (*it)->gameObject().GetComponent<eng::UIRect>(); r && r->anchoredPosition().y < y + 0.5f) {
            const eng::Vec2 p = r->anchoredPosition();
            r->SetAnchoredPosition({p.x, p.y + (on ? -pitch : pitch)});
        }
    Show(tab, on);
}
} // namespace

// Returns null both when there is no current world and when the world has no such component, so
// callers must check the result.
NavigationS* NavigationS::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<NavigationS>();
}

// Settles which car is on show before Start reads it. A saved choice outside CarsMenu falls back
// to position 0 without touching the saved key, and with an empty list ShowCar gets a position
// that is not listed.
void NavigationS::Awake() {
    auto& prefs = core::Prefs();
    core::keys::SetCarOwned(0, prefs); // the first car is always owned
    if (!CP) CP = gameObject().GetComponent<ColorPalete>();
    if (!DB) DB = DecalBase::Find();
    int chosen = core::keys::CurrentCar(prefs);
    if (chosen < 0 || chosen >= int(CarsMenu.size())) {
        // Only a damaged or hand-edited store gets here; show the first car and
        // leave the key to the next choice.
        if (chosen != 0) eng::Log::Warning("CurrentCar " + std::to_string(chosen) + " is not in the car list");
        chosen = 0;
    }
    // CurrentViewCar is set before anything asks for the car id, because ShownCarId falls back to
    // it when the model carries no CarGrID.
    CurrentViewCar = chosen;
    ShowCar(CurrentViewCar);
}

// Does the once-per-visit work: advert count, first-run windows, loading screen, the first car
// group and level opened, then every label and button for the car Awake put on show. The
// catalogues are looked up before the refreshes that use them.
void NavigationS::Start() {
    auto& prefs = core::Prefs();
    eng::World& world = gameObject().world();

    // A damaged count must neither overflow nor hold the advert back for ever.
    int arrivals = std::clamp(core::keys::NextAds(prefs), 0, kAdsEvery) + 1;
    // The raised count is stored first and overwritten with 0 only when the advert is due. A
    // damaged value such as 99 is clamped to 5, becomes 6, and so shows the advert and resets at
    // once.
    core::keys::SetNextAds(arrivals, prefs);
    if (arrivals >= kAdsEvery) {
        ShowInterstitial();
        core::keys::SetNextAds(0, prefs);
    }

    // Tutorial stage 0 resets the two reward checks and asks for a name. The window is looked up
    // by name among inactive objects too when ChangeNameTut is not set.
    if (core::keys::TutorialStage(prefs) == 0) {
        eng::Links::Call(world, "RewardTimeCheck", "ResetTime");
        eng::Links::Call(world, "RewarDailyCheck", "ResetAll");
        eng::GameObject* nameWindow = ChangeNameTut ? ChangeNameTut : world.FindIncludingInactive("PlayerNameWindow");
        Show(nameWindow, true);
    }

    if (LoadingScreen* loading = LoadingScreen::Find()) loading->CloseLoading();

    core::keys::SetCarGroupOpen(0, prefs);
    core::keys::SetLevelOpen(0, prefs);

    if (!DB) DB = DecalBase::Find();
    if (!MB) MB = MaterialBase::Find();
    // The id must be read before the daily missions are told, since TellDailyMissionsCar passes on
    // CurrentIDcar as it stands.
    CurrentIDcar = ShownCarId();
    TellDailyMissionsCar();
    // The table outlives scenes; a copy this scene brought has hidden itself by now.
    CU = CarUpgrades::Instance();
    NexCarRimSet();
    CoinsUpdate();
    RefreshUpgrades();
    // Sent here by the class screen's race button: the map, to pick the race.
    if (GarageRaceEntry::TakeMapRequest()) OpenCloseMenu(kMapPanel);
}

// The advert is reached through a link by name. When that call reports false, a log line records
// that an advert was due and the garage carries on.
void NavigationS::ShowInterstitial() const {
    if (!eng::Links::Call(gameObject().world(), "Ads_Initialize", "ShowAds"))
        eng::Log::Info("interstitial advert due");
}

// Takes a position in CarsMenu, not a car id, and hands the world to ShowroomCar::Replace, keeping
// the result as the car on show. It saves nothing and refreshes no buttons, so callers follow it
// with the refreshes they need. Without a SpawnPoint the car stands at this object's own position.
void NavigationS::ShowCar(int position) {
    const bool listed = position >= 0 && position < int(CarsMenu.size());
    const eng::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : transform().position();
    showroom_ = ShowroomCar::Replace(gameObject().world(), listed ? CarsMenu[size_t(position)].name : "", at);
}

// The id on the model wins over the list position. Purchases and look keys are mostly stored under
// this id, so it has to follow the model on show, including a prize car that CurrentViewCar does
// not point to.
int NavigationS::ShownCarId() const {
    if (showroom_)
        if (const CarGrID* id = showroom_->GetComponent<CarGrID>()) return id->CarID;
    return CurrentViewCar;
}

void NavigationS::TellDailyMissionsCar() const { DailyMissionsManager::Instance().car = CurrentIDcar; }

// Steps forward with wrap-around: in a list of four, position 3 becomes 4 and then 0. Browsing
// does not save the choice; SetCurCar, CarBuy and StarLevel do that.
void NavigationS::NextCar() {
    int count = int(CarsMenu.size());
    if (count == 0) return;
    if (CurrentViewCar < count) {
        ++CurrentViewCar;
        if (CurrentViewCar == count) CurrentViewCar = 0;
    }
    ShowCar(CurrentViewCar);
    // Read after ShowCar, because the id comes from the new model. The button and upgrade
    // refreshes then work on that same car.
    CurrentIDcar = ShownCarId();
    NexCarRimSet();
    RefreshUpgrades();
}

// The mirror of NextCar: from position 0 in a list of four it goes to 3. An empty list returns
// early, which keeps count - 1 from giving -1.
void NavigationS::PrevCar() {
    int count = int(CarsMenu.size());
    if (count == 0) return;
    if (CurrentViewCar == 0)
        CurrentViewCar = count - 1;
    else if (CurrentViewCar < count)
        --CurrentViewCar;
    ShowCar(CurrentViewCar);
    CurrentIDcar = ShownCarId();
    NexCarRimSet();
    RefreshUpgrades();
}

// The group decides whether the car may be bought at all. A car without a CarGrID counts as group
// 0, the group Start opens on each visit.
int NavigationS::ShownCarGroup() const {
    if (showroom_)
        if (const CarGrID* id = showroom_->GetComponent<CarGrID>()) return id->CarGroupID;
    return 0;
}

// Both conditions are needed: an owned car in a group that is still closed counts as not owned, in
// line with the start button in NexCarRimSet.
bool NavigationS::ShownCarOwned() const {
    return core::keys::CarGroupOpen(ShownCarGroup()) && core::keys::CarOwned(ShownCarId());
}

// Brings rims, buttons and price in line with the car on show. Exactly one of three states
// applies: a closed group shows the lock, an open group with an unowned car shows buy and price,
// an open group with an owned car shows start and the OwnedOnly objects. Call it after any change
// of car or ownership.
void NavigationS::NexCarRimSet() {
    RimLookRefresh();
    auto& prefs = core::Prefs();
    const int group = ShownCarGroup();
    bool open = core::keys::CarGroupOpen(group, prefs);
    bool owned = core::keys::CarOwned(ShownCarId(), prefs);
    Show(LockedButton, !open);
    Show(BuyButton, open && !owned);
    Show(StartButton, open && owned);
    // Upgrades and looks are bought for a car one drives.
    for (eng::GameObject* o : OwnedOnly) Show(o, open && owned);
    if (CarPrice) {
        CarPrice->gameObject().SetActive(open && !owned);
        CarPrice->text = core::NumberText(core::keys::CarPrice(CurrentViewCar, prefs));
    }
}

// Buys the car on show and makes it the chosen one. Having exactly the price is enough; with fewer
// coins the shop opens and nothing is written.
void NavigationS::CarBuy() {
    if (!showroom_) return;
    auto& prefs = core::Prefs();
    CurrentIDcar = ShownCarId();
    int price = core::keys::CarPrice(CurrentIDcar, prefs);
    int coins = core::keys::Coins(prefs);
    if (coins < price) {
        PlaySound(&UIAudio::ClickPlay);
        OpenShop();
        return;
    }
    ReportDeed(price, core::MissionType::SpendMoney, core::MissionCountType::Any);
    core::keys::SetCoins(coins - price, prefs);
    core::keys::SetCarOwned(CurrentIDcar, prefs);
    // Reads ownership back from the store, so it has to come after SetCarOwned for the start
    // button to replace the buy button.
    NexCarRimSet();
    CoinsUpdate();
    SetCurCar();
    PlaySound(&UIAudio::BuyCarPlay);
}

// Takes a pointer to a UIAudio method, so each caller names its sound and the lookup and null
// check stay in one place.
void NavigationS::PlaySound(void (UIAudio::*play)()) const {
    // The interface sounds honour the sound-effects switch; a scene without them stays quiet.
    if (UIAudio* audio = gameObject().world().FindObjectOfType<UIAudio>()) (audio->*play)();
}

// Saves the list position, not the car id, because Awake and GetCurCar use the saved value as an
// index into CarsMenu. The daily missions are told the id instead.
void NavigationS::SetCurCar() {
    core::keys::SetCurrentCar(CurrentViewCar);
    CurrentIDcar = ShownCarId();
    TellDailyMissionsCar();
}

// Drops a browsed car and goes back to the saved choice. The range check is the one in Awake, but
// silent, and the saved key is again left alone.
void NavigationS::GetCurCar() {
    int chosen = core::keys::CurrentCar();
    if (chosen < 0 || chosen >= int(CarsMenu.size())) chosen = 0;
    ShowCar(chosen);
    CurrentViewCar = chosen;
    CurrentIDcar = ShownCarId();
    TellDailyMissionsCar();
}

void NavigationS::CoinsUpdate() {
    if (Coins) Coins->text = core::NumberText(core::keys::Coins());
}

// Opens one panel and closes the rest in the same pass. A number outside the list, such as -1,
// matches no panel and so closes them all.
void NavigationS::OpenCloseMenu(int OpenNum) {
    for (size_t i = 0; i < MenuPanel.size(); ++i) Show(MenuPanel[i], int(i) == OpenNum);
}

// Opens ShopPanel, where a player short of coins is sent. ShopOpen below is a different switch
// that shows or hides CaseMenu.
void NavigationS::OpenShop() { Show(ShopPanel, true); }

void NavigationS::ShopOpen(bool isOpen) { Show(CaseMenu, isOpen); }

// Starts the race: the shown car goes to CarUpgrades and becomes the saved choice, then the scene
// picked on the map is loaded. The MapNavigation is expected on this same object, and without a
// level name the method logs an error and stays in the garage.
void NavigationS::StarLevel() {
    auto& prefs = core::Prefs();
    eng::World& world = gameObject().world();
    prefs.Flush();
    CU = CarUpgrades::Instance();
    if (CU) CU->SetCarID(ShownCarId());
    const MapNavigation* map = gameObject().GetComponent<MapNavigation>();
    core::keys::SetCurrentCar(CurrentViewCar, prefs);
    if (!map || map->LevelName.empty()) {
        eng::Log::Error("the race button found no chosen level on the map");
        return;
    }
    // The scene name is the level name with the number appended: "City" and 3 give "City3". Scene
    // names have to follow that pattern to be found.
    std::string scene = map->LevelName + std::to_string(map->LevelID);
    // The loading screen takes over the load when there is one, with Replay cleared first. Without
    // it the scene is loaded directly, and a failure is logged.
    if (LoadingScreen* loading = LoadingScreen::Find()) {
        loading->Replay = false;
        loading->ShowLoading(scene);
    } else if (!world.LoadScene(scene)) {
        eng::Log::Error("the garage cannot load '" + scene + "'");
    }
}

// This lookup and the three after it map an upgrade kind to its own widget, so that buying and
// refreshing are written once for all kinds. A new kind needs a case in each of the four; until
// then it gets null, which the callers skip.
eng::Text* NavigationS::PriceLabel(UpgradeKind kind) const {
    switch (kind) {
    case UpgradeKind::Engine: return EnginePrice;
    case UpgradeKind::Accel: return AccelPrice;
    case UpgradeKind::Suspention: return SuspentionPrice;
    case UpgradeKind::Wheels: return WheelsPrice;
    }
    return nullptr;
}

eng::Text* NavigationS::LevelLabel(UpgradeKind kind) const {
    switch (kind) {
    case UpgradeKind::Engine: return EngineUpd;
    case UpgradeKind::Accel: return AccelUpd;
    case UpgradeKind::Suspention: return SuspentionUpd;
    case UpgradeKind::Wheels: return WheelsUpd;
    }
    return nullptr;
}

eng::GameObject* NavigationS::MaxMarker(UpgradeKind kind) const {
    switch (kind) {
    case UpgradeKind::Engine: return EngineMax;
    case UpgradeKind::Accel: return AccelMax;
    case UpgradeKind::Suspention: return SuspentionMax;
    case UpgradeKind::Wheels: return WheelsMax;
    }
    return nullptr;
}

eng::GameObject* NavigationS::BuyWindow(UpgradeKind kind) const {
    switch (kind) {
    case UpgradeKind::Engine: return EngineUW;
    case UpgradeKind::Accel: return AccelUW;
    case UpgradeKind::Suspention: return SuspentionUW;
    case UpgradeKind::Wheels: return WheelsUW;
    }
    return nullptr;
}

// Sells one step of one upgrade for the car on show. Level and price are kept per car and kind,
// and the stored price is that of the next step.
void NavigationS::BuyUpgrade(UpgradeKind kind) {
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    const int level = core::keys::UpgradeLevel(car, kind, prefs);
    if (level > kMaxUpgradeLevel - 1) return; // at the top: not even a sound
    const int price = core::keys::UpgradePrice(car, kind, prefs);
    const int coins = core::keys::Coins(prefs);
    if (coins < price) {
        OpenShop();
        PlaySound(&UIAudio::ClickPlay);
        return;
    }
    ReportDeed(price, core::MissionType::SpendMoney, core::MissionCountType::Any);
    ReportDeed(1, core::MissionType::BuyUpgrate, core::MissionCountType::Any);
    core::keys::SetCoins(coins - price, prefs);
    // A hand-edited negative level still climbs one step at a time.
    const int reached = level + 1;
    core::keys::SetUpgradeLevel(car, kind, reached, prefs);
    // The next price is worked out from the price just paid and the level just reached, so the
    // prices form a chain in the store. Changing the order or skipping a write would alter every
    // later step.
    core::keys::SetUpgradePrice(car, kind, NextUpgradePrice(price, reached), prefs);
    Show(BuyWindow(kind), false);
    PlaySound(&UIAudio::UpgradePlay);
    // The labels read the store, so this refresh and the two after it must follow the writes
    // above.
    PriceUpdate();
    CoinsUpdate();
    if (CarLvl* lvl = CarLvl::Find()) lvl->UpdateUpgradeScreen();
}

// To be called when the car on show changes: price and level labels first, then the car level and
// the upgrade screen if a CarLvl exists.
void NavigationS::RefreshUpgrades() {
    PriceUpdate();
    if (CarLvl* lvl = CarLvl::Find()) {
        lvl->UpdateCarLevel();
        lvl->UpdateUpgradeScreen();
    }
}

// Rewrites the upgrade widgets from the store for the car on show. Below the top each kind shows
// its price and a level such as "3/10"; at the top the marker appears and both texts are blanked.
// The info and stats panels are then refreshed for the same car.
void NavigationS::PriceUpdate() {
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    for (UpgradeKind kind : kPanelKinds) {
        const int level = core::keys::UpgradeLevel(car, kind, prefs);
        // Levels past the top only come from a damaged store; they show as the top.
        const bool top = level >= kMaxUpgradeLevel;
        Show(MaxMarker(kind), top);
        if (eng::Text* price = PriceLabel(kind))
            price->text = top ? " " : core::NumberText(core::keys::UpgradePrice(car, kind, prefs));
        if (eng::Text* label = LevelLabel(kind)) label->text = top ? "" : core::NumberText(level) + "/10";
    }
    for (UpgradeInfo* info : gameObject().world().FindObjectsOfType<UpgradeInfo>(true)) info->Refresh(car);
    for (CarStats* stats : gameObject().world().FindObjectsOfType<CarStats>(true)) stats->Refresh(car, ShownCarGroup());
}

// The window number is an index into kPanelKinds, so it is checked before use. A kind already at
// the top opens no window, which matches BuyUpgrade refusing it.
void NavigationS::OpenUpdateWindow(int w) {
    if (w < 0 || w >= kUpgradeKinds) return;
    const UpgradeKind kind = kPanelKinds[w];
    if (core::keys::UpgradeLevel(ShownCarId(), kind) <= kMaxUpgradeLevel - 1)
        Show(BuyWindow(kind), true);
}

// Null when no car is on show or the model has no ColorCahnger. Callers test for this, and the
// preview methods still record the selection then.
ColorCahnger* NavigationS::ShowroomLook() const {
    return showroom_ ? showroom_->GetComponentInChildren<ColorCahnger>(true) : nullptr;
}

// Uses the palette component when there is one and the shared current palette otherwise, so
// colours resolve even if CP was not found in Awake.
eng::Color NavigationS::Palette(int index) const {
    return CP ? CP->Color(index) : ColorPalete::At(ColorPalete::Current(), index);
}

// The key may be absent, which is different from a saved tint of 0, so the default applies only to
// a car with nothing stored.
int NavigationS::ShownTint() const {
    return core::keys::TintColor(ShownCarId()).value_or(ColorCahnger::kDefaultTint);
}

// Checks without charging; the caller takes the coins once it knows there is something to buy.
// Coins equal to the price pass, and a price of 0 passes with an empty purse. On refusal it has
// already clicked and opened the shop, so callers just return.
bool NavigationS::CanPay(int price) {
    if (core::keys::Coins() >= price) return true;
    PlaySound(&UIAudio::ClickPlay);
    OpenShop();
    return false;
}

// Starts a paint session from the saved colours with zone 1 selected. It must run before
// SelectColor and BuyColor, which rely on the colours loaded here.
void NavigationS::PaintOpen() {
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    CurrentColor1 = core::keys::CarColor1(car, prefs);
    CurrentColor2 = core::keys::CarColor2(car, prefs);
    SelectedColor = 1;
    // What the car shows, so that a purchase without a preview buys nothing.
    CurrentViewColor = CurrentColor1;
    const ColorCahnger* look = ShowroomLook();
    Show(Color1Selected, true);
    Show(Color2Selected, false);
    // The second-zone tab needs a look with at least two materials. With no look at all it is
    // hidden as well.
    ShowInColumn(Color2Button, look && look->MaterialSize >= 2);
}

// Switches the zone being painted and puts the zone being left back to its last saved colour, so
// an unbought preview does not stay on the car. Numbers other than 1 and 2 are ignored.
void NavigationS::SelectColor(int ColorNum) {
    ColorCahnger* look = ShowroomLook();
    if (ColorNum == 1) {
        SelectedColor = 1;
        CurrentViewColor = CurrentColor1;
        Show(Color1Selected, true);
        Show(Color2Selected, false);
        if (look) look->SetZone2Color(CurrentColor2);
    } else if (ColorNum == 2) {
        SelectedColor = 2;
        CurrentViewColor = CurrentColor2;
        Show(Color1Selected, false);
        Show(Color2Selected, true);
        if (look) look->SetZone1Color(CurrentColor1);
    }
}

// A preview: the car and CurrentViewColor change, and nothing is stored until BuyColor.
void NavigationS::ChangeColor(int ColorNum) {
    if (ColorCahnger* look = ShowroomLook()) look->SetZoneColor(SelectedColor, ColorNum);
    CurrentViewColor = ColorNum;
}

// Buys the previewed colour for the selected zone. The coins are checked first, so a player
// without them is sent to the shop even when the colour is unchanged. With enough coins an
// unchanged colour costs nothing, yet the sound still plays.
void NavigationS::BuyColor() {
    if (!CanPay(kPaintPrice)) return;
    auto& prefs = core::Prefs();
    // SelectedColor is shared with the rim colour screen. Any value but 2 is taken as zone 1 here.
    const int zone = SelectedColor == 2 ? 2 : 1;
    const int car = ShownCarId();
    const int saved = zone == 2 ? core::keys::CarColor2(car, prefs) : core::keys::CarColor1(car, prefs);
    if (CurrentViewColor != saved) {
        ReportDeed(kPaintPrice, core::MissionType::SpendMoney, core::MissionCountType::Any);
        ReportDeed(1, core::MissionType::PaintCar, core::MissionCountType::Car);
        core::keys::SetCoins(core::keys::Coins(prefs) - kPaintPrice, prefs);
        if (zone == 2)
            core::keys::SetCarColor2(car, CurrentViewColor, prefs);
        else
            core::keys::SetCarColor1(car, CurrentViewColor, prefs);
        (zone == 2 ? CurrentColor2 : CurrentColor1) = CurrentViewColor;
    }
    CoinsUpdate();
    PlaySound(&UIAudio::PaintPlay);
}

// Undoes every unbought colour by repainting from the store: both zones, both vinyl colours and
// the tint. The vinyl pictures are not touched here; SetVinils restores those.
void NavigationS::PaintClose() {
    ColorCahnger* look = ShowroomLook();
    if (!look) return;
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    look->M1.SetMainColor(Palette(core::keys::CarColor1(car, prefs)));
    look->M2.SetMainColor(Palette(core::keys::CarColor2(car, prefs)));
    const eng::Color top = Palette(core::keys::VinilTopColor(car, prefs));
    const eng::Color side = Palette(core::keys::VinilSideColor(car, prefs));
    // Roof and side colours are set on both body materials, since each zone's material carries its
    // own copy of the vinyl settings.
    for (eng::Material* m : {&look->M1, &look->M2}) {
        m->SetColor(ColorCahnger::TopDecColor, top);
        m->SetColor(ColorCahnger::SideColor, side);
    }
    look->Tint.SetMainColor(Palette(ShownTint()));
    look->Apply();
}

// The selection starts as the tint on the car, so that TintColorBuy without a preview finds no
// difference and charges nothing.
void NavigationS::TintOpen() { TintColorSelected = ShownTint(); }

void NavigationS::TintColor(int ColorID) {
    TintColorSelected = ColorID;
    if (ColorCahnger* look = ShowroomLook()) look->SetTint(ColorID);
}

// Like BuyColor, it checks the coins first, charges for a real change only, and refreshes the
// count and plays the sound either way.
void NavigationS::TintColorBuy() {
    if (!CanPay(kTintPrice)) return;
    // Compared with the tint the windows show: a car that never bought one
    // shows the default, and any other colour is a real purchase.
    if (TintColorSelected != ShownTint()) {
        auto& prefs = core::Prefs();
        ReportDeed(kTintPrice, core::MissionType::SpendMoney, core::MissionCountType::Any);
        ReportDeed(1, core::MissionType::BuyTint, core::MissionCountType::Car);
        core::keys::SetCoins(core::keys::Coins(prefs) - kTintPrice, prefs);
        prefs.SetInt(core::keys::kTintColor.Of(ShownCarId()), TintColorSelected);
    }
    CoinsUpdate();
    PlaySound(&UIAudio::PaintPlay);
}

// An inactive button keeps the same grey but drops from alpha 255 to 172. Button and image are
// tested separately, as either may be unset.
void NavigationS::ButtonLook(eng::Button* button, eng::UIImage* image, bool active) {
    if (button) button->interactable = active;
    if (image) image->color = active ? eng::Color(50, 50, 50, 255) : eng::Color(50, 50, 50, 172);
}

// Sets the buy and colour buttons of one side, roof or side, and leaves the other side's pair as
// it was.
void NavigationS::VinilButtons(bool roof, bool buy, bool colour) {
    if (roof) {
        ButtonLook(VinilTopColorBuy, VinilTopColorBuyImage, buy);
        ButtonLook(VinilTopColorB, VinilTopColorBImage, colour);
    } else {
        ButtonLook(VinilSideColorBuy, VinilSideColorBuyImage, buy);
        ButtonLook(VinilSideColorB, VinilSideColorBImage, colour);
    }
}

// The vinyl saved for the car on show, as opposed to SelectedVinil, which is the one being
// previewed. Comparing the two tells whether there is anything to buy.
int NavigationS::CurrentVinil(bool roof) const {
    return core::Prefs().GetInt((roof ? core::keys::kVinilTop : core::keys::kVinilSide).Of(ShownCarId()));
}

// Type 0 is the roof and 1 the side. The locks are refreshed for any other value too, but the
// selection stays. The saved vinyl starts out selected, so its buy button is off and its colour
// button is on if the catalogue calls it colourable.
void NavigationS::OpenVinils(int Type) {
    VisualLock::UpdateAll();
    if (Type != 0 && Type != 1) return;
    const bool roof = Type == 0;
    SelectedVinil = CurrentVinil(roof);
    // The colour on preview starts as the saved one, so buying without a preview buys nothing.
    TopVinilColorSelected = core::keys::VinilTopColor(ShownCarId());
    SideVinilColorSelected = core::keys::VinilSideColor(ShownCarId());
    VinilButtons(roof, false, DB && DB->Colorable(roof, SelectedVinil));
}

// Previews a vinyl without storing it. The fitted one appears in its saved colour with buying off;
// another one appears in white with buying on. Colouring is offered for the fitted vinyl alone,
// because the colour is saved per car and side, not per vinyl.
void NavigationS::ViewVinil(bool roof, int id) {
    SelectedVinil = id;
    for (RimsPriceUpd* labels : gameObject().world().FindObjectsOfType<RimsPriceUpd>(true)) {
        if (roof)
            labels->TopPriceUpdate(id);
        else
            labels->SidePriceUpdate(id);
    }
    ColorCahnger* look = ShowroomLook();
    const std::string_view texture = roof ? ColorCahnger::TopDecal : ColorCahnger::DecalSide;
    const std::string_view colour = roof ? ColorCahnger::TopDecColor : ColorCahnger::SideColor;
    const bool current = id == CurrentVinil(roof);
    eng::Color shown = eng::Color::White();
    if (current) {
        const int saved = roof ? core::keys::VinilTopColor(ShownCarId()) : core::keys::VinilSideColor(ShownCarId());
        shown = Palette(saved);
    }
    VinilButtons(roof, !current, current && DB && DB->Colorable(roof, id));
    // The selection, prices and buttons above are settled even with no look to paint.
    if (!look) return;
    // The catalogue instance supplies the picture when there is one, otherwise the static lookup
    // does.
    const auto picture = DB ? DB->Texture(roof, id) : DecalBase::TextureOf(roof, id);
    for (eng::Material* m : {&look->M1, &look->M2}) {
        m->SetTexture(texture, picture);
        m->SetColor(colour, shown);
    }
    look->Apply();
}

void NavigationS::ViewVinilTop(int VinilID) { ViewVinil(true, VinilID); }

// Choosing an ordinary side vinyl clears the special one, so a special pick has to come after this
// call or it is lost.
void NavigationS::ViewVinilSide(int VinilID) {
    SelectedSpecialVinil = 0;
    if (DecalSpecial* special = DecalSpecial::Find()) special->CheckSpecialDecal(0);
    ViewVinil(false, VinilID);
}

// Only the selection and the special decal display change here. The id is stored by BuyVinil when
// a side vinyl is bought with it.
void NavigationS::ViewVinilSideSpecial(int SpecialID) {
    SelectedSpecialVinil = SpecialID;
    if (DecalSpecial* special = DecalSpecial::Find()) special->CheckSpecialDecal(SpecialID);
}

// Buys the previewed vinyl for the roof or the side. With no catalogue the price is 0 and the sale
// below is skipped. The fitted vinyl is not charged again, but counts, locks and sound still run.
void NavigationS::BuyVinil(bool roof) {
    const int id = SelectedVinil;
    const int price = DB ? DB->Price(roof, id) : 0;
    if (!CanPay(price)) return;
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    // Only what the catalogue lists is sold.
    if (DB && DB->Has(roof, id) && id != CurrentVinil(roof)) {
        ReportDeed(price, core::MissionType::SpendMoney, core::MissionCountType::Any);
        ReportDeed(1, core::MissionType::BuyVinyl, core::MissionCountType::Any);
        // Stored under CurrentViewCar, the same key SetVinils reads, so the two must change
        // together.
        if (!roof) prefs.SetInt(core::keys::kSpecialDecal.Of(CurrentViewCar), SelectedSpecialVinil);
        core::keys::SetCoins(core::keys::Coins(prefs) - price, prefs);
        prefs.SetInt((roof ? core::keys::kVinilTop : core::keys::kVinilSide).Of(car), id);
        // The bonus is saved beside the vinyl id, so the pair must be written together to stay in
        // step.
        prefs.SetInt((roof ? core::keys::kTopDecalBonus : core::keys::kSideDecalBonus).Of(car), DB->Bonus(roof, id));
        // The new vinyl replaces the old one's colour in the store and in the selection. If the
        // selection kept the old value, BuyVinilColor would see a difference and charge for a
        // colour nobody picked.
        prefs.SetInt((roof ? core::keys::kVinilTopColor : core::keys::kVinilSideColor).Of(car),
                     roof ? kNewRoofVinylColour : kNewSideVinylColour);
        (roof ? TopVinilColorSelected : SideVinilColorSelected) = roof ? kNewRoofVinylColour : kNewSideVinylColour;
        VinilButtons(roof, false, DB->Colorable(roof, id));
        if (ColorCahnger* look = ShowroomLook()) {
            for (eng::Material* m : {&look->M1, &look->M2})
                m->SetColor(roof ? ColorCahnger::TopDecColor : ColorCahnger::SideColor, eng::Color::White());
            look->Apply();
        }
    }
    CoinsUpdate();
    VisualLock::UpdateAll();
    PlaySound(&UIAudio::PaintPlay);
}

// Previews a roof vinyl colour on both materials. The selection is kept even without a look, and
// BuyVinilColor is what stores it.
void NavigationS::VinilColorTop(int ColorID) {
    TopVinilColorSelected = ColorID;
    if (ColorCahnger* look = ShowroomLook()) {
        for (eng::Material* m : {&look->M1, &look->M2}) m->SetColor(ColorCahnger::TopDecColor, Palette(ColorID));
        look->Apply();
    }
}

void NavigationS::VinilColorSide(int ColorID) {
    SideVinilColorSelected = ColorID;
    if (ColorCahnger* look = ShowroomLook()) {
        for (eng::Material* m : {&look->M1, &look->M2}) m->SetColor(ColorCahnger::SideColor, Palette(ColorID));
        look->Apply();
    }
}

// Stores the previewed colour of one side. A selection equal to the saved one costs nothing, which
// is why OpenVinils loads the saved colours first.
void NavigationS::BuyVinilColor(bool roof) {
    if (!CanPay(kVinylColourPrice)) return;
    auto& prefs = core::Prefs();
    const core::Key key = (roof ? core::keys::kVinilTopColor : core::keys::kVinilSideColor).Of(ShownCarId());
    const int chosen = roof ? TopVinilColorSelected : SideVinilColorSelected;
    if (chosen != prefs.GetInt(key)) {
        ReportDeed(kVinylColourPrice, core::MissionType::SpendMoney, core::MissionCountType::Any);
        core::keys::SetCoins(core::keys::Coins(prefs) - kVinylColourPrice, prefs);
        prefs.SetInt(key, chosen);
    }
    CoinsUpdate();
    PlaySound(&UIAudio::PaintPlay);
}

// Undoes vinyl previews: the special decal, both pictures and both colours go back to what the
// store holds, and the selection is cleared to 0.
void NavigationS::SetVinils() {
    if (DecalSpecial* special = DecalSpecial::Find())
        special->CheckSpecialDecal(core::Prefs().GetInt(core::keys::kSpecialDecal.Of(CurrentViewCar)));
    SelectedVinil = 0;
    ColorCahnger* look = ShowroomLook();
    if (!look) return;
    const int car = ShownCarId();
    const auto top = DecalBase::TextureOf(true, CurrentVinil(true));
    const auto side = DecalBase::TextureOf(false, CurrentVinil(false));
    for (eng::Material* m : {&look->M1, &look->M2}) {
        m->SetColor(ColorCahnger::TopDecColor, Palette(core::keys::VinilTopColor(car)));
        m->SetColor(ColorCahnger::SideColor, Palette(core::keys::VinilSideColor(car)));
        m->SetTexture(ColorCahnger::TopDecal, top);
        m->SetTexture(ColorCahnger::DecalSide, side);
    }
    look->Apply();
}

// Paints the rim materials and then has every wheel repaint itself. These materials belong to
// MaterialBase and not to a car, so they keep the last colours given; that is why a new car on
// show needs RimLookRefresh. Nothing is stored.
void NavigationS::PaintRims(int rim, int colour1, int colour2) {
    if (!MB) MB = MaterialBase::Find();
    if (!MB) return;
    // The two lists are checked separately because their lengths may differ. A rim outside them
    // leaves the rim materials alone, while the disk still takes the second colour.
    if (rim >= 0 && rim < int(MB->RimMat.size())) MB->RimMat[std::size_t(rim)].SetMainColor(Palette(colour1));
    if (rim >= 0 && rim < int(MB->RimMat2.size())) MB->RimMat2[std::size_t(rim)].SetMainColor(Palette(colour2));
    MB->MainDisk.SetMainColor(Palette(colour2));
    for (RimChanger* wheel : RimChanger::All()) wheel->Paint();
}

void NavigationS::RimLookRefresh() {
    const int car = ShownCarId();
    const auto& prefs = core::Prefs();
    PaintRims(prefs.GetInt(core::keys::kRimID.Of(car)), prefs.GetInt(core::keys::kRimColor1.Of(car)),
              prefs.GetInt(core::keys::kRimColor2.Of(car)));
}

// Puts a rim on every wheel tagged "Rim" and remembers those objects in CarRims, so that RimClose
// can change them back. The list is emptied first to drop the wheels of an earlier preview.
void NavigationS::ShowRim(int rim) {
    CarRims.clear();
    for (eng::GameObject* o : gameObject().world().FindGameObjectsWithTag("Rim")) {
        CarRims.emplace_back(o);
        if (auto* wheel = o->GetComponent<RimChanger>()) {
            wheel->RimID = rim;
            wheel->ChangeRim();
        }
    }
}

// Opens with the fitted rim selected, so there is nothing to buy and its colours may be changed.
void NavigationS::RimOpen() {
    SelectedRims = core::Prefs().GetInt(core::keys::kRimID.Of(ShownCarId()));
    ButtonLook(RimBuyB, RimBuyBImage, false);
    ButtonLook(RimColorB, RimColorBImage, true);
    VisualLock::UpdateAll();
}

// Previews a rim. The fitted one keeps its saved colours and offers colouring; another one appears
// in the new-rim colour and offers buying.
void NavigationS::RimsSelect(int Rim) {
    const auto& prefs = core::Prefs();
    const int car = ShownCarId();
    for (RimsPriceUpd* labels : gameObject().world().FindObjectsOfType<RimsPriceUpd>(true)) labels->RimPriceUpdate(Rim);
    CurrentRimColor1 = prefs.GetInt(core::keys::kRimColor1.Of(car));
    CurrentRimColor2 = prefs.GetInt(core::keys::kRimColor2.Of(car));
    SelectedRims = Rim;
    const bool current = Rim == prefs.GetInt(core::keys::kRimID.Of(car));
    if (current)
        PaintRims(Rim, CurrentRimColor1, CurrentRimColor2);
    else
        PaintRims(Rim, kNewRimColour, kNewRimColour);
    ShowRim(Rim);
    ButtonLook(RimBuyB, RimBuyBImage, !current);
    ButtonLook(RimColorB, RimColorBImage, current);
}

// Buys the previewed rim. Without a MaterialBase the price is 0 and the method ends at the listing
// check, with nothing charged.
void NavigationS::BuyRims() {
    if (!MB) MB = MaterialBase::Find();
    const int rim = SelectedRims;
    const int price = MB ? MB->Price(rim) : 0;
    if (!CanPay(price)) return;
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    // The fitted rim again does nothing at all; only listed rims are sold.
    if (rim == prefs.GetInt(core::keys::kRimID.Of(car)) || !MB || !MB->Has(rim)) return;
    ReportDeed(price, core::MissionType::SpendMoney, core::MissionCountType::Any);
    ReportDeed(1, core::MissionType::BuyRims, core::MissionCountType::Car);
    core::keys::SetCoins(core::keys::Coins(prefs) - price, prefs);
    prefs.SetInt(core::keys::kRimID.Of(car), rim);
    prefs.SetInt(core::keys::kRimBonus.Of(car), DB ? DB->RimBonus(rim) : 0);
    ButtonLook(RimBuyB, RimBuyBImage, false);
    ButtonLook(RimColorB, RimColorBImage, true);
    // The old rim's colours are overwritten in the store, the fields and the materials, so all
    // three agree when the colour screen opens next.
    prefs.SetInt(core::keys::kRimColor1.Of(car), kNewRimColour);
    prefs.SetInt(core::keys::kRimColor2.Of(car), kNewRimColour);
    CurrentRimColor1 = CurrentRimColor2 = kNewRimColour;
    PaintRims(rim, kNewRimColour, kNewRimColour);
    VisualLock::UpdateAll();
    CoinsUpdate();
    PlaySound(&UIAudio::UpgradePlay);
}

// Reloads the fitted rim and its saved colours with the first zone selected, which drops any
// colour previewed but not bought. It resets SelectedColor, the field the body paint uses too.
void NavigationS::RimColorOpenClose() {
    const auto& prefs = core::Prefs();
    const int car = ShownCarId();
    SelectedRims = prefs.GetInt(core::keys::kRimID.Of(car));
    SelectedColor = 1;
    Show(RimColorSelect1, true);
    Show(RimColorSelect2, false);
    CurrentRimColor1 = prefs.GetInt(core::keys::kRimColor1.Of(car));
    CurrentRimColor2 = prefs.GetInt(core::keys::kRimColor2.Of(car));
}

// Chooses which of the two rim colours ColorRim changes; other numbers leave the selection as it
// is.
void NavigationS::ColorRimSelect(int Select) {
    if (Select != 1 && Select != 2) return;
    SelectedColor = Select;
    Show(RimColorSelect1, Select == 1);
    Show(RimColorSelect2, Select == 2);
}

void NavigationS::ColorRim(int ColorID) {
    if (SelectedColor == 1)
        CurrentRimColor1 = ColorID;
    else if (SelectedColor == 2)
        CurrentRimColor2 = ColorID;
    else
        return;
    // Both colours are passed each time, so a preview of one zone keeps the other zone's previewed
    // colour.
    PaintRims(SelectedRims, CurrentRimColor1, CurrentRimColor2);
}

// Stores both previewed colours in one purchase at one price, whichever zones were changed.
void NavigationS::ColorRimBuy() {
    if (!CanPay(kRimColourPrice)) return;
    auto& prefs = core::Prefs();
    const int car = ShownCarId();
    // Charged even for unchanged colours: the purchase is the paint job.
    ReportDeed(kRimColourPrice, core::MissionType::SpendMoney, core::MissionCountType::Any);
    ReportDeed(1, core::MissionType::PaintRims, core::MissionCountType::Car);
    prefs.SetInt(core::keys::kRimColor1.Of(car), CurrentRimColor1);
    prefs.SetInt(core::keys::kRimColor2.Of(car), CurrentRimColor2);
    core::keys::SetCoins(core::keys::Coins(prefs) - kRimColourPrice, prefs);
    CoinsUpdate();
    PlaySound(&UIAudio::PaintPlay);
}

// Undoes rim previews: selection, colours and wheels return to what the store holds. The materials
// are painted first, then the wheels remembered by ShowRim get the fitted rim back.
void NavigationS::RimClose() {
    const auto& prefs = core::Prefs();
    const int car = ShownCarId();
    SelectedRims = prefs.GetInt(core::keys::kRimID.Of(car));
    CurrentRimColor1 = prefs.GetInt(core::keys::kRimColor1.Of(car));
    CurrentRimColor2 = prefs.GetInt(core::keys::kRimColor2.Of(car));
    PaintRims(SelectedRims, CurrentRimColor1, CurrentRimColor2);
    // Wheels of a car changed since the last preview are gone; the others go back.
    for (const eng::ObjectRef& ref : CarRims)
        if (eng::GameObject* o = ref.get(); o && !o->destroyed())
            if (auto* wheel = o->GetComponent<RimChanger>()) {
                wheel->RimID = SelectedRims;
                wheel->ChangeRim();
            }
}

// Shows a prize on its car without giving or saving it, and returns false if the car is not in the
// list. CurrentViewCar is left alone so that ShowFitted can return to the browsed car. On true the
// item goes on a frame later, through WearWon.
bool NavigationS::ShowWonItem(int carId, visualType type, int item) {
    // The car list is in car id order; the prize goes on the car it was won for, or on none.
    if (carId < 0 || carId >= int(CarsMenu.size())) return false;
    wonOnShow_ = true;
    if (carId != ShownCarId()) {
        ShowCar(carId);
        CurrentIDcar = ShownCarId();
        RimLookRefresh();
    }
    StartCoroutine(WearWon(type, item));
    return true;
}

eng::Routine NavigationS::WearWon(visualType type, int item) {
    // A model just put on show takes its saved look as it starts, at the
    // beginning of the next frame: the prize goes on after that.
    eng::World& world = gameObject().world();
    const long long shownAt = world.time().frameCount;
    // A car shown in frame 200 gets its prize in frame 201 at the earliest. Put on at once, it
    // would be painted over by the saved look.
    co_await eng::WaitUntil{[&world, shownAt] { return world.time().frameCount > shownAt; }};
    // ShowFitted may have ended the display during the wait; without this test the prize would
    // land on the rebuilt car.
    if (!wonOnShow_) co_return;
    if (type == visualType::Rims) {
        PaintRims(item, kNewRimColour, kNewRimColour);
        ShowRim(item);
    } else {
        // Types other than Rims and VinilTop are worn as side vinyls. ViewVinil is called
        // directly, so the selected special vinyl stays as it was.
        ViewVinil(type == visualType::VinilTop, item);
    }
}

// Ends the prize display. The flag is cleared before the rebuild, which stops a waiting WearWon,
// and a second call does nothing.
void NavigationS::ShowFitted() {
    if (!wonOnShow_) return;
    wonOnShow_ = false;
    // A model made anew from the store: only what is really fitted.
    ShowCar(CurrentViewCar);
    CurrentIDcar = ShownCarId();
    NexCarRimSet();
}

// Describes what the model really wears, not what is stored, so previews show up here. A vinyl is
// 0 for no picture, its catalogue id when found and -1 otherwise.
std::string NavigationS::LookText() const {
    int top = 0, side = 0, rims = 0;
    if (const ColorCahnger* look = ShowroomLook()) {
        auto vinyl = [&](bool roof) {
            const auto& shown = look->M1.GetTexture(roof ? ColorCahnger::TopDecal : ColorCahnger::DecalSide);
            if (!shown) return 0;
            const int count = DB ? int((roof ? DB->TopDecal : DB->SideDecal).size()) : 0;
            // Ids are searched from 1 since 0 means no vinyl. The first entry with the same
            // picture wins, and with no catalogue the count is 0, so any picture gives -1.
            for (int id = 1; id < count; ++id)
                if (DB->Texture(roof, id) == shown) return id;
            return -1; // a picture the catalogue does not list
        };
        top = vinyl(true);
        side = vinyl(false);
    }
    if (showroom_)
        if (const auto* wheel = showroom_->GetComponentInChildren<RimChanger>(true)) rims = wheel->RimID;
    return "ShowroomCar=" + std::to_string(ShownCarId()) + "\nShowroomTop=" + std::to_string(top) +
           "\nShowroomSide=" + std::to_string(side) + "\nShowroomRims=" + std::to_string(rims);
}

namespace {
// The lambda runs during static initialisation and registers the command; the constant exists just
// to trigger it. The garage is looked up when the command runs, so it may be typed in any scene
// and then reports that no car is on show.
[[maybe_unused]] const bool kShowroomCommand = [] {
    eng::Commands::Instance().Add("showroom", "(what the garage's car on show wears)",
                                  [](const std::vector<std::string>& args, std::string& out, std::string& error) {
                                      const NavigationS* nav = NavigationS::Find();
                                      // The comma expression sets the error text and returns false
                                      // in one statement.
                                      if (!args.empty()) return error = "usage: showroom", false;
                                      if (!nav || !nav->showroomCar()) return error = "no car on show", false;
                                      out = nav->LookText();
                                      return true;
                                  });
    return true;
}();
} // namespace

} // namespace game

using game::NavigationS;
// Registers fields and operations under text names. The names are separate from the C++
// identifiers, so renaming a member does not rename its entry, and whatever refers to the old text
// depends on it staying. The car on show and the prize flag are not listed, being state of the
// running scene.
CREST_COMPONENT(NavigationS) {
    t.Field("SpawnPoint", &NavigationS::SpawnPoint);
    t.Field("CaseMenu", &NavigationS::CaseMenu);
    t.Field("MenuPanel", &NavigationS::MenuPanel);
    t.Field("CarsMenu", &NavigationS::CarsMenu);
    t.Field("BuyButton", &NavigationS::BuyButton);
    t.Field("StartButton", &NavigationS::StartButton);
    t.Field("LockedButton", &NavigationS::LockedButton);
    t.Field("ShopPanel", &NavigationS::ShopPanel);
    t.Field("ChangeNameTut", &NavigationS::ChangeNameTut);
    t.Field("OwnedOnly", &NavigationS::OwnedOnly);
    t.Field("CurrentViewCar", &NavigationS::CurrentViewCar);
    t.Field("CurrentIDcar", &NavigationS::CurrentIDcar);
    t.Field("CarPrice", &NavigationS::CarPrice);
    t.Field("Coins", &NavigationS::Coins);
    t.Field("CU", &NavigationS::CU);
    t.Op("NextCar", &NavigationS::NextCar);
    t.Op("PrevCar", &NavigationS::PrevCar);
    t.Op("CarBuy", &NavigationS::CarBuy);
    t.Op("SetCurCar", &NavigationS::SetCurCar);
    t.Op("GetCurCar", &NavigationS::GetCurCar);
    t.Op("CoinsUpdate", &NavigationS::CoinsUpdate);
    t.Op("OpenCloseMenu", &NavigationS::OpenCloseMenu);
    t.Op("OpenShop", &NavigationS::OpenShop);
    t.Op("ShopOpen", &NavigationS::ShopOpen);
    t.Op("StarLevel", &NavigationS::StarLevel);
    t.Op("NexCarRimSet", &NavigationS::NexCarRimSet);
    t.Field("EnginePrice", &NavigationS::EnginePrice);
    t.Field("SuspentionPrice", &NavigationS::SuspentionPrice);
    t.Field("WheelsPrice", &NavigationS::WheelsPrice);
    t.Field("AccelPrice", &NavigationS::AccelPrice);
    t.Field("EngineUpd", &NavigationS::EngineUpd);
    t.Field("SuspentionUpd", &NavigationS::SuspentionUpd);
    t.Field("WheelsUpd", &NavigationS::WheelsUpd);
    t.Field("AccelUpd", &NavigationS::AccelUpd);
    t.Field("EngineMax", &NavigationS::EngineMax);
    t.Field("SuspentionMax", &NavigationS::SuspentionMax);
    t.Field("WheelsMax", &NavigationS::WheelsMax);
    t.Field("AccelMax", &NavigationS::AccelMax);
    t.Field("EngineUW", &NavigationS::EngineUW);
    t.Field("SuspentionUW", &NavigationS::SuspentionUW);
    t.Field("WheelsUW", &NavigationS::WheelsUW);
    t.Field("AccelUW", &NavigationS::AccelUW);
    // The per-kind buy operations are separate names without an argument, unlike OpenUpdateWindow,
    // which takes the panel number.
    t.Op("BuyEngine", &NavigationS::BuyEngine);
    t.Op("BuySuspension", &NavigationS::BuySuspension);
    t.Op("BuyWheels", &NavigationS::BuyWheels);
    t.Op("BuyAccel", &NavigationS::BuyAccel);
    t.Op("PriceUpdate", &NavigationS::PriceUpdate);
    t.Op("OpenUpdateWindow", &NavigationS::OpenUpdateWindow);
    t.Field("CP", &NavigationS::CP);
    t.Field("Color1Selected", &NavigationS::Color1Selected);
    t.Field("Color2Selected", &NavigationS::Color2Selected);
    t.Field("Color2Button", &NavigationS::Color2Button);
    t.Field("CurrentColor1", &NavigationS::CurrentColor1);
    t.Field("CurrentColor2", &NavigationS::CurrentColor2);
    t.Field("SelectedColor", &NavigationS::SelectedColor);
    t.Field("CurrentViewColor", &NavigationS::CurrentViewColor);
    t.Field("TintColorSelected", &NavigationS::TintColorSelected);
    t.Op("PaintOpen", &NavigationS::PaintOpen);
    t.Op("SelectColor", &NavigationS::SelectColor);
    t.Op("ChangeColor", &NavigationS::ChangeColor);
    t.Op("BuyColor", &NavigationS::BuyColor);
    t.Op("PaintClose", &NavigationS::PaintClose);
    t.Op("TintOpen", &NavigationS::TintOpen);
    t.Op("TintColor", &NavigationS::TintColor);
    t.Op("TintColorBuy", &NavigationS::TintColorBuy);
    t.Field("DB", &NavigationS::DB);
    t.Field("VinilTopColorBuy", &NavigationS::VinilTopColorBuy);
    t.Field("VinilTopColorBuyImage", &NavigationS::VinilTopColorBuyImage);
    t.Field("VinilTopColorB", &NavigationS::VinilTopColorB);
    t.Field("VinilTopColorBImage", &NavigationS::VinilTopColorBImage);
    t.Field("VinilSideColorBuy", &NavigationS::VinilSideColorBuy);
    t.Field("VinilSideColorBuyImage", &NavigationS::VinilSideColorBuyImage);
    t.Field("VinilSideColorB", &NavigationS::VinilSideColorB);
    t.Field("VinilSideColorBImage", &NavigationS::VinilSideColorBImage);
    t.Field("SelectedVinil", &NavigationS::SelectedVinil);
    t.Field("SelectedSpecialVinil", &NavigationS::SelectedSpecialVinil);
    t.Field("TopVinilColorSelected", &NavigationS::TopVinilColorSelected);
    t.Field("SideVinilColorSelected", &NavigationS::SideVinilColorSelected);
    t.Op("OpenVinils", &NavigationS::OpenVinils);
    t.Op("ViewVinilTop", &NavigationS::ViewVinilTop);
    t.Op("ViewVinilSide", &NavigationS::ViewVinilSide);
    t.Op("ViewVinilSideSpecial", &NavigationS::ViewVinilSideSpecial);
    t.Op("BuyVinilTop", &NavigationS::BuyVinilTop);
    t.Op("BuyVinilSide", &NavigationS::BuyVinilSide);
    t.Op("VinilColorTop", &NavigationS::VinilColorTop);
    t.Op("VinilColorSide", &NavigationS::VinilColorSide);
    t.Op("VinilColorTopBuy", &NavigationS::VinilColorTopBuy);
    t.Op("VinilColorSideBuy", &NavigationS::VinilColorSideBuy);
    t.Op("SetVinils", &NavigationS::SetVinils);
    t.Field("MB", &NavigationS::MB);
    t.Field("CarRims", &NavigationS::CarRims);
    t.Field("RimBuyB", &NavigationS::RimBuyB);
    t.Field("RimBuyBImage", &NavigationS::RimBuyBImage);
    t.Field("RimColorB", &NavigationS::RimColorB);
    t.Field("RimColorBImage", &NavigationS::RimColorBImage);
    t.Field("RimColorSelect1", &NavigationS::RimColorSelect1);
    t.Field("RimColorSelect2", &NavigationS::RimColorSelect2);
    t.Field("CurrentRimColor1", &NavigationS::CurrentRimColor1);
    t.Field("CurrentRimColor2", &NavigationS::CurrentRimColor2);
    t.Field("SelectedRims", &NavigationS::SelectedRims);
    t.Op("RimOpen", &NavigationS::RimOpen);
    t.Op("RimsSelect", &NavigationS::RimsSelect);
    t.Op("BuyRims", &NavigationS::BuyRims);
    t.Op("RimColorOpenClose", &NavigationS::RimColorOpenClose);
    t.Op("ColorRimSelect", &NavigationS::ColorRimSelect);
    t.Op("ColorRim", &NavigationS::ColorRim);
    t.Op("ColorRimBuy", &NavigationS::ColorRimBuy);
    t.Op("RimClose", &NavigationS::RimClose);
}
