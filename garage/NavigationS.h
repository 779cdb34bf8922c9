#pragma once
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace eng {
class Text;
}

namespace game {

class CarUpgrades;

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
    int CurrentViewCar = 0;                     // list position of the showroom car
    int CurrentIDcar = 0;                       // car id of the showroom car
    eng::Text* CarPrice = nullptr;
    eng::Text* Coins = nullptr;
    CarUpgrades* CU = nullptr;                  // the run's upgrade table, found at start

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

    // The showroom car instance (tagged "CarMenu"), or nullptr.
    eng::GameObject* showroomCar() const { return showroom_; }

    // The one garage controller of the running scene, if any.
    static NavigationS* Find();

private:
    void ShowInterstitial() const;
    // An interface sound: the game's interface-sound object if the scene has
    // one, else the clip on this object's own sound source.
    void PlaySound(std::string_view operation, std::string_view clip) const;
    void ShowCar(int position);
    int ShownCarId() const;
    void TellDailyMissionsCar() const;

    eng::GameObject* showroom_ = nullptr;
};

} // namespace game
