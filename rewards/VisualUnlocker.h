#pragma once
#include <string>
#include <vector>

#include "garage/CarGroop.h"
#include "platform/Component.h"

namespace eng {
class LocalizedText;
class Text;
class UIImage;
} // namespace eng

namespace game {

class Case;

// The case's draw: one roof vinyl, side vinyl or set of rims still locked for
// a random car of the highest open car group, with a coin bonus, or a larger
// coin prize when every item of the drawn kind is already that car's; the
// prize is written to the save store and shown on the win panel.
class VisualUnlocker : public eng::Component {
public:
    // The three kinds, in the order of the draw's bounds.
    enum Kind { Side = 0, Top = 1, Rim = 2 };

    int percentSide = 30;
    int percentTop = 70;
    std::vector<CarGroop> CarGroops;
    std::vector<int> side, top, rim;             // item ids a case can unlock
    std::vector<std::string> SideB, TopB;        // vinyl pictures by item id
    std::vector<std::string> CarICONS;           // car pictures by car id
    Case* CaseScript = nullptr;
    eng::UIImage* CarICON = nullptr;
    eng::GameObject* BG = nullptr;
    eng::GameObject* BG_mon = nullptr;
    eng::UIImage* SideImage = nullptr;
    eng::UIImage* TopImage = nullptr;
    eng::LocalizedText* RimImage = nullptr;      // the rim's name: rims have no picture
    eng::GameObject* MoneyImage = nullptr;
    eng::GameObject* MoneyImageAdd = nullptr;
    eng::Text* MoneyText = nullptr;
    eng::Text* MoneyTextAdd = nullptr;

    int CarID = 0;
    int OpenedCarsGroop = 0;
    std::vector<int> BoughtCars;
    std::vector<int> RandomNumber;
    int rNum = 0;
    int monAdd = 0;
    // What the last draw unlocked: its kind and item id (-1: coins only).
    Kind lastKind = Side;
    int lastItem = -1;

    void RandomUnlock();
    void ChangeImage(Kind kind, int item);
    void RandomCoinAdd();
    void RandomCoins();

    // The draw's tables, for a number r from 0 to 99.
    static Kind KindOf(int r, int percentSide, int percentTop);
    static int BonusCoins(int r);
    static int PrizeCoins(int r);
};

} // namespace game
