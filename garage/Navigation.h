#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class UIImage;
} // namespace eng

namespace game {

class ColorPalete;
class ColorCahnger;
class GameManager;
class UIAudio;

// The class-based car screen: the cars sorted into four classes (small,
// medium, large, buggies), a class opened by buying its first car, buying,
// taking and painting the car on show, its upgrade levels, and the class
// chosen for map races. Its race button takes the chosen car to the scene
// "Garage". It shares coins, cars, prices, paint and upgrade keys with the
// live garage.
class Navigation : public eng::Component {
  public:
    static constexpr int kPaintPrice = 100;
    static constexpr const char* kRaceScene = "Garage";

    ColorPalete* CP = nullptr;
    std::string Level;
    eng::GameObject* MainMenu = nullptr;
    eng::GameObject* Cars = nullptr; // the class chooser
    eng::GameObject* Upgrade = nullptr;
    eng::GameObject* Map = nullptr;
    eng::GameObject* Options = nullptr;
    eng::GameObject* Shop = nullptr;
    eng::GameObject* Paint = nullptr;
    std::vector<eng::GameObject*> CarClasses;         // one panel per class
    std::vector<eng::GameObject*> MapCarClassButtons; // one map button per class
    std::vector<eng::GameObject*> ClassLocks;         // per class, shown while it is closed (optional)
    GameManager* GM = nullptr;
    // Per class, indexed by the class on show.
    std::vector<eng::GameObject*> BuyButton;
    std::vector<eng::GameObject*> TakeButton;
    std::vector<eng::GameObject*> CurrentCarButton;
    std::vector<eng::GameObject*> UpgrButton;
    std::vector<eng::GameObject*> UpgrButtonNon;
    std::vector<eng::GameObject*> StartButton;
    std::vector<eng::GameObject*> PaintButton;
    std::vector<eng::GameObject*> PaintButtonNon;
    eng::GameObject* Color1Selected = nullptr;
    eng::GameObject* Color2Selected = nullptr;
    eng::GameObject* Color2Button = nullptr;
    eng::UIImage* Color1Swatch = nullptr; // the saved zone colours on the zone buttons
    eng::UIImage* Color2Swatch = nullptr;
    int CurrentCar = 0;     // car id the buttons show and buying and taking act on
    int CurrentViewCar = 0; // position within the class on show
    int CurrentColor1 = 0;
    int CurrentColor2 = 0;
    int CurrentViewColor = 1;
    int SelectedColor = 1;
    int ShowClass = 0;
    int CarMapClass = 0;
    std::vector<int> OpenedClasses; // 1 per open class
    bool InMapClass = false;
    bool InCar = false;
    bool InUpgrades = false;
    bool InMap = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void CarsOpen();
    void CarsClose();
    void MapOpen();
    void MapClose();
    void OptionsOpen();
    void OptionsClose();
    void ShopOpen();
    void ShopClose();
    void ClassOpen(int Class);
    void MapClassOpen();
    void ClassClose(int CarClass);
    void CarNext(int SClass);
    void CarPrev(int SClass);
    void CarBuy();
    void CarTake();
    void UpgradeOpen();
    void UpgradeClose();
    void PaintOpen();
    void PaintClose();
    void ChangeColor(int ColorNum);
    void SelectColor(int ColorNum);
    void BuyColor();
    void SetClassOnMap(int CarClass);
    void InMapClassSet(std::string lev);
    void StartGame();
    // Back to the live garage.
    void LeaveScreen();

    // Which of a class panel's buttons show, for the car on show.
    struct ButtonSet {
        bool Buy = false, Take = false, Current = false, Start = false;
        bool Upgr = false, UpgrNon = false, Paint = false, PaintNon = false;
        bool operator==(const ButtonSet&) const = default;
    };
    // In the class chooser (`inCar`) an owned car is taken or already the
    // chosen one; on the way from the map (`inMapClass`) an owned car races.
    // Neither: nothing to show (false).
    static bool Buttons(bool inCar, bool inMapClass, bool owned, bool chosen, ButtonSet& out);
    // The tint of a class's map button: green for the chosen open class,
    // white for another open one, grey for a closed one.
    static void MapButtonTint(bool open, bool chosen, unsigned char rgb[3]);

    bool ClassOpened(int c) const;
    eng::GameObject* showroomCar() const { return showroom_; }

  private:
    void Click() const;
    void PlaySound(void (UIAudio::*play)()) const;
    void ShowCar(int carId);
    void ShowClassCar();
    void StepCar(int step);
    ColorCahnger* ShowroomLook() const;
    void PaintSwatches() const;
    eng::GameObject* ClassPanel(int c) const;

    eng::GameObject* showroom_ = nullptr;
};

} // namespace game
