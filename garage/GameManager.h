#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace eng {
class Text;
} // namespace eng

namespace game {

class Navigation;

// The class lists and the labels of the class-based car screen: which car
// models make up each class, the coin label, the shown class's car price and
// the upgrade levels and prices of the car the screen acts on. The labels
// follow the store every frame, so a purchase anywhere shows at once.
class GameManager : public eng::Component {
  public:
    static constexpr int kClasses = 4; // small, medium, large, buggies

    eng::GameObject* SpawnPoint = nullptr;
    Navigation* Nav = nullptr;
    std::vector<eng::Text*> CarPrice; // one per class
    eng::Text* EnginePrice = nullptr;
    eng::Text* SuspentionPrice = nullptr;
    eng::Text* WheelsPrice = nullptr;
    eng::Text* GassPrice = nullptr;
    eng::Text* Coins = nullptr;
    eng::Text* EngineUpd = nullptr;
    eng::Text* SuspentionUpd = nullptr;
    eng::Text* WheelsUpd = nullptr;
    eng::Text* GassUpd = nullptr;
    int Test = 0; // mirror of the screen's current car
    std::vector<eng::TemplateRef> SmallCars;
    std::vector<eng::TemplateRef> MediumCars;
    std::vector<eng::TemplateRef> LargeCars;
    std::vector<eng::TemplateRef> Baggi;
    std::vector<eng::TemplateRef> Cars; // every car model, in car id order
    int CurrentClass = 0;
    std::array<std::vector<eng::TemplateRef>, kClasses> CC; // the four class lists, in class order

    void Awake() override;
    void Start() override;
    void Update() override;

    // The cars of class `c`; empty for a class the screen does not have.
    const std::vector<eng::TemplateRef>& ClassCars(int c) const;
    // The car id of the car at `position` in class `c`: its place in `Cars`,
    // found by model; -1 when the class has no such entry or `Cars` lacks the model.
    int CarIdAt(int c, int position) const;

    // The text a level label shows: the level and "/10", or nothing at the top.
    static void LevelText(int level, eng::Text* label);
    // The text a price label shows: the price, or "FULL" at the top.
    static void PriceText(int level, int price, eng::Text* label);

  private:
    void FillClasses();
    // A label's text changes only when its number does, so a frame of labels builds no strings.
    struct Shown {
        long long value = -1;
    };
    static void SetNumber(eng::Text* label, long long value, Shown& shown);
    Shown coins_;
    std::array<Shown, kClasses> price_;
    std::array<Shown, 8> upgrade_;
};

} // namespace game
