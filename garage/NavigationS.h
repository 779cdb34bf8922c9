#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "garage/UpgradeKinds.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Reflect.h"
#include "platform/math/Color.h"

namespace eng {
class Text;
class Button;
class UIImage;
} // namespace eng

namespace game {

class CarUpgrades;
class UIAudio;
class ColorCahnger;
class ColorPalete;
class DecalBase;
class MaterialBase;
enum class visualType;

// The garage controller on "_Scripts": the showroom car, browsing the car
// list, buying a car, choosing the car to race and starting the race chosen
// on the map. Everything that must last goes to the save store at once.
class NavigationS : public eng::Component {
public:
    eng::GameObject* SpawnPoint = nullptr;      // where the showroom car stands
    eng::GameObject* CaseMenu = nullptr;
    std::vector<eng::GameObject*> MenuPanel;    // one shown at a time
    std::vector<eng::TemplateRef> CarsMenu;     // car models in car id order
    eng::GameObject* BuyButton = nullptr;
    eng::GameObject* StartButton = nullptr;
    eng::GameObject* LockedButton = nullptr;
    eng::GameObject* ShopPanel = nullptr;
    eng::GameObject* ChangeNameTut = nullptr;   // first-run player-name window
    std::vector<eng::GameObject*> OwnedOnly;    // shown only for a car the player owns (the panel buttons)
    int CurrentViewCar = 0;                     // list position of the showroom car
    int CurrentIDcar = 0;                       // car id of the showroom car
    eng::Text* CarPrice = nullptr;
    eng::Text* Coins = nullptr;
    CarUpgrades* CU = nullptr;                  // the run's upgrade table, found at start

    // The upgrade panel, one of each per kind.
    eng::Text* EnginePrice = nullptr;           // price of the next level
    eng::Text* SuspentionPrice = nullptr;
    eng::Text* WheelsPrice = nullptr;
    eng::Text* AccelPrice = nullptr;
    eng::Text* EngineUpd = nullptr;             // the level followed by "/10"
    eng::Text* SuspentionUpd = nullptr;
    eng::Text* WheelsUpd = nullptr;
    eng::Text* AccelUpd = nullptr;
    eng::GameObject* EngineMax = nullptr;       // shown at level 10
    eng::GameObject* SuspentionMax = nullptr;
    eng::GameObject* WheelsMax = nullptr;
    eng::GameObject* AccelMax = nullptr;
    eng::GameObject* EngineUW = nullptr;        // the buy window of the kind
    eng::GameObject* SuspentionUW = nullptr;
    eng::GameObject* WheelsUW = nullptr;
    eng::GameObject* AccelUW = nullptr;

    // The paint and tint panels.
    ColorPalete* CP = nullptr;                  // the palette, on this object
    eng::GameObject* Color1Selected = nullptr;  // marker of the zone being edited
    eng::GameObject* Color2Selected = nullptr;
    eng::GameObject* Color2Button = nullptr;    // hidden on one-zone cars
    int CurrentColor1 = 0;                      // saved zone colours of the showroom car
    int CurrentColor2 = 0;
    int SelectedColor = 1;                      // zone (or rim part) being edited
    int CurrentViewColor = 0;                   // palette index last previewed on the body
    int TintColorSelected = 0;                  // tint last previewed

    // The vinyl panel.
    DecalBase* DB = nullptr;                    // the vinyl catalogue
    eng::Button* VinilTopColorBuy = nullptr;    // roof vinyl buy button
    eng::UIImage* VinilTopColorBuyImage = nullptr;
    eng::Button* VinilTopColorB = nullptr;      // roof vinyl colour button
    eng::UIImage* VinilTopColorBImage = nullptr;
    eng::Button* VinilSideColorBuy = nullptr;
    eng::UIImage* VinilSideColorBuyImage = nullptr;
    eng::Button* VinilSideColorB = nullptr;
    eng::UIImage* VinilSideColorBImage = nullptr;
    int SelectedVinil = 0;                      // vinyl id on preview
    int SelectedSpecialVinil = 0;               // special decal on preview
    int TopVinilColorSelected = 0;              // palette indices on preview
    int SideVinilColorSelected = 0;

    // The rim panel.
    MaterialBase* MB = nullptr;                 // the rim catalogue
    std::vector<eng::ObjectRef> CarRims;        // the wheels' rims found by the last preview; null once gone
    eng::Button* RimBuyB = nullptr;
    eng::UIImage* RimBuyBImage = nullptr;
    eng::Button* RimColorB = nullptr;
    eng::UIImage* RimColorBImage = nullptr;
    eng::GameObject* RimColorSelect1 = nullptr; // marker of the rim part being coloured
    eng::GameObject* RimColorSelect2 = nullptr;
    int CurrentRimColor1 = 0;                   // palette indices on preview
    int CurrentRimColor2 = 0;
    int SelectedRims = 0;                       // rim id on preview

    void Awake() override;
    void Start() override;

    void NextCar();
    void PrevCar();
    void CarBuy();
    void SetCurCar();
    void GetCurCar();
    void CoinsUpdate();
    void OpenCloseMenu(int OpenNum);
    void OpenShop();
    void ShopOpen(bool isOpen);
    void StarLevel();
    void NexCarRimSet();

    void BuyEngine() { BuyUpgrade(UpgradeKind::Engine); }
    void BuySuspension() { BuyUpgrade(UpgradeKind::Suspention); }
    void BuyWheels() { BuyUpgrade(UpgradeKind::Wheels); }
    void BuyAccel() { BuyUpgrade(UpgradeKind::Accel); }
    void PriceUpdate();
    // w: 0 engine, 1 acceleration, 2 suspension, 3 wheels.
    void OpenUpdateWindow(int w);

    void PaintOpen();
    void SelectColor(int ColorNum);
    void ChangeColor(int ColorNum);
    void BuyColor();
    void PaintClose();
    void TintOpen();
    void TintColor(int ColorID);
    void TintColorBuy();

    // Type: 0 roof, 1 side.
    void OpenVinils(int Type);
    void ViewVinilTop(int VinilID);
    void ViewVinilSide(int VinilID);
    void ViewVinilSideSpecial(int SpecialID);
    void BuyVinilTop() { BuyVinil(true); }
    void BuyVinilSide() { BuyVinil(false); }
    void VinilColorTop(int ColorID);
    void VinilColorSide(int ColorID);
    void VinilColorTopBuy() { BuyVinilColor(true); }
    void VinilColorSideBuy() { BuyVinilColor(false); }
    void SetVinils();

    void RimOpen();
    void RimsSelect(int Rim);
    void BuyRims();
    void RimColorOpenClose();
    void ColorRimSelect(int Select);
    void ColorRim(int ColorID);
    void ColorRimBuy();
    void RimClose();

    // The usable and the faded look of a panel button.
    static void ButtonLook(eng::Button* button, eng::UIImage* image, bool active);

    // The showroom car is owned and its group open: what the panel buttons need.
    bool ShownCarOwned() const;

    // A case's prize on show: car `carId` stands in the showroom wearing the
    // won item as the vinyl and rim panels preview one, nothing saved; false
    // for a car the showroom does not have. ShowFitted brings back the car
    // the player was looking at, as it is.
    bool ShowWonItem(int carId, visualType type, int item);
    void ShowFitted();
    // What the showroom car wears, as "Showroom...=value" lines: its car id,
    // roof and side vinyl ids (0 none) and the rim id its wheels show.
    std::string LookText() const;

    // The showroom car instance (tagged "CarMenu"), or nullptr.
    eng::GameObject* showroomCar() const { return showroom_; }

    // The one garage controller of the running scene, if any.
    static NavigationS* Find();

    // The id of the car on show (its `CarGrID`), which the name plate follows.
    int ShownCarId() const;
    // The car group of the car on show (0 when none is on show).
    int ShownCarGroup() const;

private:
    void ShowInterstitial() const;
    // An interface sound: the game's interface-sound object if the scene has
    // one, else the clip on this object's own sound source.
    void PlaySound(void (UIAudio::*play)()) const;
    void ShowCar(int position);
    void TellDailyMissionsCar() const;
    void BuyUpgrade(UpgradeKind kind);
    // The upgrade panel and the car level for the car now on show.
    void RefreshUpgrades();
    eng::Text* PriceLabel(UpgradeKind kind) const;
    eng::Text* LevelLabel(UpgradeKind kind) const;
    eng::GameObject* MaxMarker(UpgradeKind kind) const;
    eng::GameObject* BuyWindow(UpgradeKind kind) const;
    ColorCahnger* ShowroomLook() const;
    eng::Color Palette(int index) const;
    // The tint the windows show: the saved one, or the default when none was bought.
    int ShownTint() const;
    // Coins >= price, else the click sound and the shop panel.
    bool CanPay(int price);
    void ViewVinil(bool roof, int id);
    void BuyVinil(bool roof);
    void BuyVinilColor(bool roof);
    void VinilButtons(bool roof, bool buy, bool colour);
    int CurrentVinil(bool roof) const;
    // The rim look: the rim materials in the showroom car's saved rim colours.
    void RimLookRefresh();
    void PaintRims(int rim, int colour1, int colour2);
    void ShowRim(int rim);

    eng::Routine WearWon(visualType type, int item);

    eng::GameObject* showroom_ = nullptr;
    bool wonOnShow_ = false;
};

} // namespace game
