/*
 * Runs the class-based car screen: its operations switch panels, step through a class's cars, and
 * buy, take, paint and race them. CurrentViewCar is a position inside ShowClass; GameManager turns
 * the pair into the car id CurrentCar, which the store operations act on. Ownership, coins and
 * colours live in the save store, and FixedUpdate reads ownership and the chosen car back to set
 * the buttons, so the operations do not refresh them. Start must have filled OpenedClasses before
 * class locks and map choices mean anything.
 */
#include "garage/Navigation.h"

#include <algorithm>
#include <string>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "garage/ColorCahnger.h"
#include "garage/ColorPalete.h"
#include "garage/GameManager.h"
#include "garage/ShowroomCar.h"
#include "platform/Commands.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/UIImage.h"
#include "shell/LoadingScreen.h"
#include "shell/UIAudio.h"

namespace game {

namespace {
// A null object is ignored, so a panel the scene leaves out needs no check by the caller. An
// unchanged state is not set again, which matters because FixedUpdate calls this every step.
void Show(eng::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// An index outside the list gives null, which Show ignores, so a button list may be shorter than
// the number of classes.
eng::GameObject* At(const std::vector<eng::GameObject*>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[std::size_t(i)] : nullptr;
}

// Through the loading overlay when the run has one, as every change of scene goes.
void Load(eng::World& world, const std::string& scene) {
    // With an overlay the load is handed over to it; the direct load is the fallback, and its
    // failure is logged here.
    if (LoadingScreen* overlay = LoadingScreen::Find()) {
        overlay->Replay = false;
        overlay->ShowLoading(scene);
    } else if (!world.LoadScene(scene)) {
        eng::Log::Error("the class screen cannot load '" + scene + "'");
    }
}
} // namespace

void Navigation::Awake() {
    // A reference the scene has set is kept; a missing one is looked for on this same object.
    if (!CP) CP = gameObject().GetComponent<ColorPalete>();
    if (!GM) GM = gameObject().GetComponent<GameManager>();
    SelectedColor = 1;
    Show(MainMenu, true);
    for (eng::GameObject* o : {Cars, Upgrade, Map, Paint})
        Show(o, false);
    auto& prefs = core::Prefs();
    // Car 0 is always owned, so the fallbacks to car 0 in Start and ClassClose land on a car the
    // player may race.
    if (!core::keys::CarOwned(0, prefs)) core::keys::SetCarOwned(0, prefs);
}

void Navigation::Start() {
    auto& prefs = core::Prefs();
    // Written before the loop below reads the store, so class 0 comes out open even with a new
    // save.
    prefs.SetInt(core::keys::kOpenedClass.Of(0), 1);
    // Every class the store has opened, the buggies too: a class bought open stays open.
    OpenedClasses.assign(GameManager::kClasses, 0);
    for (int c = 0; c < GameManager::kClasses; ++c)
        OpenedClasses[std::size_t(c)] = prefs.GetInt(core::keys::kOpenedClass.Of(c)) == 1 ? 1 : 0;
    // The class chosen for map races, if it is still open.
    const int chosen = prefs.GetInt(core::keys::kCurrentClass.Of());
    // Needs OpenedClasses filled first. With {1, 0, 0, 1}, a saved class 2 falls back to 0 and a
    // saved class 3 is kept.
    CarMapClass = ClassOpened(chosen) ? chosen : 0;
    const int car = core::keys::CurrentCar(prefs);
    // A saved id past the end of the car list falls back to 0: with 12 cars, 11 is the last one
    // accepted.
    CurrentCar = GM && car >= 0 && car < int(GM->Cars.size()) ? car : 0;
    ShowCar(CurrentCar);
    // Comes last, once the saved state is read and the car has been requested.
    if (LoadingScreen* overlay = LoadingScreen::Find()) overlay->CloseLoading();
}

// Reads the copy made in Start, not the store, so whatever opens a class must change both. An
// index outside the list counts as closed.
bool Navigation::ClassOpened(int c) const {
    return c >= 0 && c < int(OpenedClasses.size()) && OpenedClasses[std::size_t(c)] == 1;
}

// Works out the button states from plain flags without touching an object. It returns false and
// leaves out alone when neither panel flag is set, and the caller then leaves the buttons as they
// are. An owned, chosen car gets Upgr, Paint and Current from the car list, but Upgr, Paint and
// Start from the map.
bool Navigation::Buttons(bool inCar, bool inMapClass, bool owned, bool chosen, ButtonSet& out) {
    if (!inCar && !inMapClass) return false;
    out = {};
    out.Upgr = out.Paint = owned;
    out.UpgrNon = out.PaintNon = !owned;
    out.Buy = !owned;
    // From the map the car is raced, not taken; that look wins when both hold.
    if (inMapClass) {
        out.Start = owned;
    } else {
        out.Take = owned && !chosen;
        out.Current = owned && chosen;
    }
    return true;
}

void Navigation::MapButtonTint(bool open, bool chosen, unsigned char rgb[3]) {
    const unsigned char green[3] = {132, 219, 82}, white[3] = {255, 255, 255}, grey[3] = {100, 100, 100};
    // Closed is tested first, so a closed class is grey even if it is also the chosen one.
    const unsigned char* c = !open ? grey : chosen ? green : white;
    std::copy(c, c + 3, rgb);
}

// Polls the store and the screen flags every physics step, so a purchase or a new choice shows on
// the buttons at the next step.
void Navigation::FixedUpdate() {
    const auto& prefs = core::Prefs();
    for (int c = 0; c < int(ClassLocks.size()); ++c) Show(ClassLocks[std::size_t(c)], !ClassOpened(c));
    for (int c = 0; c < int(MapCarClassButtons.size()); ++c) {
        eng::GameObject* button = MapCarClassButtons[std::size_t(c)];
        eng::UIImage* image = button ? button->GetComponent<eng::UIImage>() : nullptr;
        if (!image) continue;
        unsigned char rgb[3];
        MapButtonTint(ClassOpened(c), c == CarMapClass, rgb);
        // The image keeps its own alpha; only the colour is replaced.
        image->color = eng::Color(rgb[0], rgb[1], rgb[2], image->color.a);
    }
    ButtonSet set;
    const bool owned = core::keys::CarOwned(CurrentCar, prefs);
    // After CarTake the two ids are equal, so outside the map Take gives way to Current.
    const bool chosen = CurrentCar == core::keys::CurrentCar(prefs);
    if (!Buttons(InCar, InMapClass, owned, chosen, set)) return;
    // Only the shown class's buttons are updated; those of other classes keep their last state
    // until their class is shown.
    const int c = ShowClass;
    Show(At(BuyButton, c), set.Buy);
    Show(At(TakeButton, c), set.Take);
    Show(At(CurrentCarButton, c), set.Current);
    Show(At(StartButton, c), set.Start);
    Show(At(UpgrButton, c), set.Upgr);
    Show(At(UpgrButtonNon, c), set.UpgrNon);
    Show(At(PaintButton, c), set.Paint);
    Show(At(PaintButtonNon, c), set.PaintNon);
}

void Navigation::Click() const { PlaySound(&UIAudio::ClickPlay); }

// Taking the sound as a member pointer lets clicks and purchases share one lookup. A scene without
// UIAudio stays silent.
void Navigation::PlaySound(void (UIAudio::*play)()) const {
    if (UIAudio* audio = gameObject().world().FindObjectOfType<UIAudio>()) (audio->*play)();
}

void Navigation::ShowCar(int carId) {
    // Checked before indexing, since Start passes 0 even when GM is missing or its car list is
    // empty.
    const bool listed = GM && carId >= 0 && carId < int(GM->Cars.size());
    const eng::GameObject* spawn = GM ? GM->SpawnPoint : nullptr;
    // Without a spawn point the car stands at this object's own position.
    const eng::Vec3 at = spawn ? spawn->transform().position() : transform().position();
    showroom_ = ShowroomCar::Replace(gameObject().world(), listed ? GM->Cars[std::size_t(carId)].name : "", at);
}

void Navigation::ShowClassCar() {
    // The car the buttons act on is the one in sight: its place in the class
    // names its model, and the model's place in the car list is its id.
    const int id = GM ? GM->CarIdAt(ShowClass, CurrentViewCar) : -1;
    // On failure CurrentCar and the showroom both stay as they were, so the buttons still act on
    // the car in sight.
    if (id < 0) {
        eng::Log::Warning("class " + std::to_string(ShowClass) + " has no car " + std::to_string(CurrentViewCar));
        return;
    }
    CurrentCar = id;
    ShowCar(CurrentCar);
}

eng::GameObject* Navigation::ClassPanel(int c) const { return At(CarClasses, c); }

void Navigation::CarsOpen() {
    Show(MainMenu, false);
    Show(Cars, true);
    // This flag makes FixedUpdate drive the buttons. ClassOpen hides the list without clearing it,
    // so it still holds while a class panel is open.
    InCar = true;
    Click();
}

void Navigation::CarsClose() {
    Show(Cars, false);
    Show(MainMenu, true);
    InCar = false;
    Click();
}

void Navigation::MapOpen() {
    Show(MainMenu, false);
    Show(Map, true);
    // InMap alone does not drive the car buttons; that takes InMapClass, set once a class is
    // opened from the map.
    InMap = true;
    Click();
}

void Navigation::MapClose() {
    Show(Map, false);
    Show(MainMenu, true);
    InMap = false;
    InMapClass = false;
    ShowClass = 0;
    Click();
}

void Navigation::OptionsOpen() {
    Show(MainMenu, false);
    Show(Options, true);
    Click();
}

void Navigation::OptionsClose() {
    Show(Options, false);
    Show(MainMenu, true);
    Click();
}

void Navigation::ShopOpen() {
    Show(MainMenu, false);
    Show(Shop, true);
    Click();
}

void Navigation::ShopClose() {
    Show(Shop, false);
    Show(MainMenu, true);
    Click();
}

void Navigation::ClassOpen(int Class) {
    // Refused before any panel changes, so the car list stays open. A class still closed to the
    // player is let in, because buying a car there is what opens it.
    if (Class < 0 || Class >= GameManager::kClasses || !GM || GM->ClassCars(Class).empty()) return;
    Show(Cars, false);
    ShowClass = Class;
    // The position and ShowClass must both be set before ShowClassCar, which looks the car up from
    // them.
    CurrentViewCar = 0;
    Show(ClassPanel(Class), true);
    ShowClassCar();
    Click();
}

void Navigation::MapClassOpen() {
    if (!GM || GM->ClassCars(CarMapClass).empty()) return;
    Show(Map, false);
    ShowClass = CarMapClass;
    CurrentViewCar = 0;
    // Selects the race button instead of Take and Current, and tells ClassClose to return to the
    // map.
    InMapClass = true;
    Show(ClassPanel(ShowClass), true);
    ShowClassCar();
    Click();
}

void Navigation::ClassClose(int CarClass) {
    // Read before it is cleared, as it decides which panel comes back.
    if (InMapClass) {
        InMapClass = false;
        Show(Map, true);
    } else {
        Show(Cars, true);
    }
    CurrentViewCar = 0;
    // The argument picks the panel to hide, so the caller must pass the class that is open.
    Show(ClassPanel(CarClass), false);
    // Back to the car chosen for racing, which the buttons then act on.
    const int chosen = core::keys::CurrentCar();
    CurrentCar = GM && chosen >= 0 && chosen < int(GM->Cars.size()) ? chosen : 0;
    ShowCar(CurrentCar);
    Click();
}

// Steps within the shown class and wraps at both ends. With 5 cars, next from 4 reaches 5 and
// becomes 0, and previous from 0 gives 4. A position past the end goes to the first car on next
// and to the last on previous. An empty class returns early, as there is nothing to wrap to.
void Navigation::StepCar(int step) {
    const int count = GM ? int(GM->ClassCars(ShowClass).size()) : 0;
    if (count == 0) return;
    if (step > 0) {
        if (CurrentViewCar < count) ++CurrentViewCar;
        if (CurrentViewCar >= count) CurrentViewCar = 0;
    } else if (CurrentViewCar <= 0 || CurrentViewCar >= count) {
        CurrentViewCar = count - 1;
    } else {
        --CurrentViewCar;
    }
    ShowClassCar();
    Click();
}

// The argument is ignored: the class stepped through is ShowClass.
void Navigation::CarNext(int) { StepCar(1); }
void Navigation::CarPrev(int) { StepCar(-1); }

void Navigation::CarBuy() {
    auto& prefs = core::Prefs();
    if (core::keys::CarOwned(CurrentCar, prefs)) return; // the button is only for a car to buy
    const int price = core::keys::CarPrice(CurrentCar, prefs);
    const int coins = core::keys::Coins(prefs);
    // Exactly enough is accepted: 500 coins for a price of 500 leave 0.
    if (coins < price) {
        Click(); // refused: nothing changes, the click says so
        return;
    }
    core::keys::SetCoins(coins - price, prefs);
    // Buying does not choose the car for racing; that is left to CarTake, UpgradeOpen and
    // StartGame.
    core::keys::SetCarOwned(CurrentCar, prefs);
    // The first purchase in a closed class opens it. The store keeps that for later visits, and
    // the copy in OpenedClasses lifts the lock now; without the copy it would stay until the next
    // Start.
    if (prefs.GetInt(core::keys::kOpenedClass.Of(ShowClass)) == 0) {
        prefs.SetInt(core::keys::kOpenedClass.Of(ShowClass), 1);
        if (ShowClass >= 0 && ShowClass < int(OpenedClasses.size())) OpenedClasses[std::size_t(ShowClass)] = 1;
    }
    PlaySound(&UIAudio::BuyCarPlay);
}

void Navigation::CarTake() {
    if (!core::keys::CarOwned(CurrentCar)) return; // a car not bought is never raced
    core::keys::SetCurrentCar(CurrentCar);
    Click();
}

void Navigation::UpgradeOpen() {
    // Upgrading an owned car also makes it the racing car. Back on the class panel it shows
    // Current, or Start when opened from the map.
    if (core::keys::CarOwned(CurrentCar)) core::keys::SetCurrentCar(CurrentCar);
    Show(ClassPanel(ShowClass), false);
    Show(Upgrade, true);
    InUpgrades = true;
    Click();
}

void Navigation::UpgradeClose() {
    Show(Upgrade, false);
    Show(ClassPanel(ShowClass), true);
    InUpgrades = false;
    Click();
}

// Null when no car is on show or its model has no ColorCahnger, so callers check the result.
ColorCahnger* Navigation::ShowroomLook() const {
    return showroom_ ? showroom_->GetComponentInChildren<ColorCahnger>(true) : nullptr;
}

// The swatches show the saved colours, not the preview held in CurrentViewColor.
void Navigation::PaintSwatches() const {
    const auto& palette = CP ? CP->Colors : ColorPalete::Current();
    if (Color1Swatch) Color1Swatch->color = ColorPalete::At(palette, CurrentColor1);
    if (Color2Swatch) Color2Swatch->color = ColorPalete::At(palette, CurrentColor2);
}

void Navigation::PaintOpen() {
    auto& prefs = core::Prefs();
    CurrentColor1 = core::keys::CarColor1(CurrentCar, prefs);
    CurrentColor2 = core::keys::CarColor2(CurrentCar, prefs);
    SelectedColor = 1;
    // What the zone shows, so that buying without a preview buys nothing.
    CurrentViewColor = CurrentColor1;
    const ColorCahnger* look = ShowroomLook();
    Show(Color1Selected, true);
    Show(Color2Selected, false);
    // A model with one material, or with no ColorCahnger, gets no button for zone 2.
    Show(Color2Button, look && look->MaterialSize >= 2);
    Show(ClassPanel(ShowClass), false);
    Show(Paint, true);
    PaintSwatches();
    Click();
}

// Switches the zone being edited and drops an unbought preview on the other one. The other zone is
// 3 - ColorNum: 1 gives 2, and 2 gives 1. Any other number is refused before something changes.
void Navigation::SelectColor(int ColorNum) {
    if (ColorNum != 1 && ColorNum != 2) return;
    ColorCahnger* look = ShowroomLook();
    SelectedColor = ColorNum;
    CurrentViewColor = ColorNum == 1 ? CurrentColor1 : CurrentColor2;
    Show(Color1Selected, ColorNum == 1);
    Show(Color2Selected, ColorNum == 2);
    // Only the zone being edited shows a preview: the other one wears its saved colour.
    if (look) look->SetZoneColor(3 - ColorNum, ColorNum == 1 ? CurrentColor2 : CurrentColor1);
    Click();
}

// Only a preview: the model and CurrentViewColor change, but nothing is saved or paid until
// BuyColor.
void Navigation::ChangeColor(int ColorNum) {
    if (ColorCahnger* look = ShowroomLook()) look->SetZoneColor(SelectedColor, ColorNum);
    CurrentViewColor = ColorNum;
}

void Navigation::BuyColor() {
    auto& prefs = core::Prefs();
    const int coins = core::keys::Coins(prefs);
    if (coins < kPaintPrice) {
        Click();
        return;
    }
    const int zone = SelectedColor == 2 ? 2 : 1;
    const int saved = zone == 2 ? core::keys::CarColor2(CurrentCar, prefs) : core::keys::CarColor1(CurrentCar, prefs);
    // The zone already has this colour in the store, so no coins are taken for it.
    if (CurrentViewColor == saved) {
        Click();
        return;
    }
    core::keys::SetCoins(coins - kPaintPrice, prefs);
    if (zone == 2)
        core::keys::SetCarColor2(CurrentCar, CurrentViewColor, prefs);
    else
        core::keys::SetCarColor1(CurrentCar, CurrentViewColor, prefs);
    (zone == 2 ? CurrentColor2 : CurrentColor1) = CurrentViewColor;
    // Must follow the update of CurrentColor1 or CurrentColor2, which the swatches are drawn from.
    PaintSwatches();
    PlaySound(&UIAudio::PaintPlay);
}

void Navigation::PaintClose() {
    Show(ClassPanel(ShowClass), true);
    Show(Paint, false);
    CurrentViewColor = 1;
    SelectedColor = 1;
    // The model may still wear an unbought preview, so both zones go back to the stored colours. A
    // bought colour is already in the store and therefore stays.
    if (ColorCahnger* look = ShowroomLook()) {
        const auto& prefs = core::Prefs();
        look->SetZone1Color(core::keys::CarColor1(CurrentCar, prefs));
        look->SetZone2Color(core::keys::CarColor2(CurrentCar, prefs));
    }
    Click();
}

void Navigation::SetClassOnMap(int CarClass) {
    // A closed class leaves the map choice and the store as they were; only the click is heard.
    if (!ClassOpened(CarClass)) {
        Click();
        return;
    }
    CarMapClass = CarClass;
    // Saved at once, so the next Start finds the same class chosen.
    core::Prefs().SetInt(core::keys::kCurrentClass.Of(), CarClass);
    if (GM) GM->CurrentClass = CarClass;
    Click();
}

void Navigation::InMapClassSet(std::string lev) { Level = std::move(lev); }

void Navigation::StartGame() {
    auto& prefs = core::Prefs();
    // Only a bought car goes racing; the race button shows for nothing else.
    if (!core::keys::CarOwned(CurrentCar, prefs)) return;
    prefs.SetInt(core::keys::kCurrentClass.Of(), CarMapClass);
    core::keys::SetCurrentCar(CurrentCar, prefs);
    // The car and class are written and flushed before the load begins, so the race scene and a
    // later run find them in the store.
    prefs.Flush();
    Click();
    Load(gameObject().world(), kRaceScene);
}

// Writes nothing to the store: a car that was only looked at does not become the racing car.
void Navigation::LeaveScreen() {
    Click();
    Load(gameObject().world(), "MainMenu");
}

namespace {
// The lambda runs when this constant is initialised, which registers the command without any
// screen existing; the command looks for the screen each time it is called.
[[maybe_unused]] const bool kClassMapCommand = [] {
    eng::Commands::Instance().Add(
        "classmap", "(the class screen's map buttons: MapClass<n>=R,G,B, and the class chosen)",
        [](const std::vector<std::string>& args, std::string& out, std::string& error) {
            // The comma stores the message first, then makes the return value false.
            if (!args.empty()) return error = "usage: classmap", false;
            const Navigation* nav =
                eng::World::HasCurrent() ? eng::World::Current().FindObjectOfType<Navigation>() : nullptr;
            if (!nav) return error = "no class screen", false;
            for (std::size_t c = 0; c < nav->MapCarClassButtons.size(); ++c) {
                const eng::GameObject* button = nav->MapCarClassButtons[c];
                const eng::UIImage* image = button ? button->GetComponent<eng::UIImage>() : nullptr;
                // Numbers come from the list position, so a button without an image leaves a gap:
                // MapClass0 may be followed by MapClass2.
                if (!image) continue;
                out += "MapClass" + std::to_string(c) + "=" + std::to_string(image->color.r) + "," +
                       std::to_string(image->color.g) + "," + std::to_string(image->color.b) + "\n";
            }
            out += "CarMapClass=" + std::to_string(nav->CarMapClass);
            return true;
        });
    return true;
}();
} // namespace

} // namespace game

using game::Navigation;
// The strings are separate from the C++ names: renaming a member does not rename its entry, and
// whatever refers to the string still needs the old one.
CREST_COMPONENT(Navigation) {
    t.Field("CP", &Navigation::CP);
    t.Field("Level", &Navigation::Level);
    t.Field("MainMenu", &Navigation::MainMenu);
    t.Field("Cars", &Navigation::Cars);
    t.Field("Upgrade", &Navigation::Upgrade);
    t.Field("Map", &Navigation::Map);
    t.Field("Options", &Navigation::Options);
    t.Field("Shop", &Navigation::Shop);
    t.Field("Paint", &Navigation::Paint);
    t.Field("CarClasses", &Navigation::CarClasses);
    t.Field("MapCarClassButtons", &Navigation::MapCarClassButtons);
    t.Field("ClassLocks", &Navigation::ClassLocks);
    t.Field("GM", &Navigation::GM);
    t.Field("BuyButton", &Navigation::BuyButton);
    t.Field("TakeButton", &Navigation::TakeButton);
    t.Field("CurrentCarButton", &Navigation::CurrentCarButton);
    t.Field("UpgrButton", &Navigation::UpgrButton);
    t.Field("UpgrButtonNon", &Navigation::UpgrButtonNon);
    t.Field("StartButton", &Navigation::StartButton);
    t.Field("PaintButton", &Navigation::PaintButton);
    t.Field("PaintButtonNon", &Navigation::PaintButtonNon);
    t.Field("Color1Selected", &Navigation::Color1Selected);
    t.Field("Color2Selected", &Navigation::Color2Selected);
    t.Field("Color2Button", &Navigation::Color2Button);
    t.Field("Color1Swatch", &Navigation::Color1Swatch);
    t.Field("Color2Swatch", &Navigation::Color2Swatch);
    // Values given for CurrentCar, SelectedColor, CarMapClass and OpenedClasses do not last, since
    // Awake and Start set them again.
    t.Field("CurrentCar", &Navigation::CurrentCar);
    t.Field("CurrentViewCar", &Navigation::CurrentViewCar);
    t.Field("CurrentColor1", &Navigation::CurrentColor1);
    t.Field("CurrentColor2", &Navigation::CurrentColor2);
    t.Field("CurrentViewColor", &Navigation::CurrentViewColor);
    t.Field("SelectedColor", &Navigation::SelectedColor);
    t.Field("ShowClass", &Navigation::ShowClass);
    t.Field("CarMapClass", &Navigation::CarMapClass);
    t.Field("OpenedClasses", &Navigation::OpenedClasses);
    t.Field("InMapClass", &Navigation::InMapClass);
    t.Field("InCar", &Navigation::InCar);
    t.Field("InUpgrades", &Navigation::InUpgrades);
    t.Field("InMap", &Navigation::InMap);
    t.Op("CarsOpen", &Navigation::CarsOpen);
    t.Op("CarsClose", &Navigation::CarsClose);
    t.Op("MapOpen", &Navigation::MapOpen);
    t.Op("MapClose", &Navigation::MapClose);
    t.Op("OptionsOpen", &Navigation::OptionsOpen);
    t.Op("OptionsClose", &Navigation::OptionsClose);
    t.Op("ShopOpen", &Navigation::ShopOpen);
    t.Op("ShopClose", &Navigation::ShopClose);
    t.Op("ClassOpen", &Navigation::ClassOpen);
    t.Op("MapClassOpen", &Navigation::MapClassOpen);
    t.Op("ClassClose", &Navigation::ClassClose);
    t.Op("CarNext", &Navigation::CarNext);
    t.Op("CarPrev", &Navigation::CarPrev);
    t.Op("CarBuy", &Navigation::CarBuy);
    t.Op("CarTake", &Navigation::CarTake);
    t.Op("UpgradeOpen", &Navigation::UpgradeOpen);
    t.Op("UpgradeClose", &Navigation::UpgradeClose);
    t.Op("PaintOpen", &Navigation::PaintOpen);
    t.Op("PaintClose", &Navigation::PaintClose);
    t.Op("ChangeColor", &Navigation::ChangeColor);
    t.Op("SelectColor", &Navigation::SelectColor);
    t.Op("BuyColor", &Navigation::BuyColor);
    t.Op("SetClassOnMap", &Navigation::SetClassOnMap);
    t.Op("InMapClassSet", &Navigation::InMapClassSet);
    t.Op("StartGame", &Navigation::StartGame);
    t.Op("LeaveScreen", &Navigation::LeaveScreen);
}
