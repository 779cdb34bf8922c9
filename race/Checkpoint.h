#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/render/MaterialDesc.h"

namespace game {

class DeadTriggerCar;
class EndLevelLoong;
class GasLoong;
class NiceTimer;
class TouchButton;

// A fuel station along the track: the first pass refills the checkpoint fuel
// (or a long level's fuel) and restores the pedals; the station then shows empty.
class Checkpoint : public eng::Component {
public:
    std::string GassTake = "Refuel";
    eng::GameObject* GasAnim = nullptr;
    eng::MaterialDesc GassFull;
    eng::MaterialDesc GassEmpty;
    eng::GameObject* GassStation = nullptr;
    bool Tutorial = false;
    bool audioOn = true;
    DeadTriggerCar* DTC = nullptr;
    NiceTimer* NT = nullptr;
    GasLoong* GL = nullptr;          // the long-level fuel
    TouchButton* TB = nullptr;
    EndLevelLoong* ELL = nullptr;    // the long-level finish
    bool LoongLevel = false;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);

    bool used() const { return used_; }

private:
    void ShowMaterial(const eng::MaterialDesc& material);
    bool used_ = false;
};

} // namespace game
