#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Texture;
}

namespace game {

// The vinyl catalogue of the garage, indexed by vinyl id: the roof and side
// vinyl pictures (texture names), prices, whether a vinyl takes a colour, the
// reward bonus in percent it carries, the bonus of each rim, and copies of the
// global unlock flags. The per-car unlock keys are what the item buttons use.
class DecalBase : public eng::Component {
public:
    std::vector<std::string> TopDecal;
    std::vector<int> TopDecalPrice;
    std::vector<int> TopDecalColor;   // 1 = can be coloured
    std::vector<int> TopDecalMultip;  // bonus percent
    std::vector<std::string> SideDecal;
    std::vector<int> SideDecalPrice;
    std::vector<int> SideDecalColor;
    std::vector<int> SideDecalMultip;
    std::vector<int> RimMultip;       // bonus percent per rim id
    std::vector<int> TopDecalLock;
    std::vector<int> SideDecalLock;
    std::vector<int> RimsLock;

    void Start() override;
    // Copies the global flags TopDecal + i, SideDecal + i and RimsLock + i into
    // the lock lists; the case unlocker calls it after an unlock.
    void UpdateBase();

    // Catalogue entries; an id outside the lists reads as a free, plain,
    // uncoloured vinyl without bonus, so a damaged store can never sell one.
    int Price(bool roof, int id) const;
    bool Colorable(bool roof, int id) const;
    int Bonus(bool roof, int id) const;
    int RimBonus(int rimId) const;
    bool Has(bool roof, int id) const;
    // The picture of a vinyl; null for the plain vinyl, an unknown id, or
    // where nothing is drawn (no renderer).
    std::shared_ptr<eng::Texture> Texture(bool roof, int id) const;

    // The catalogue of the running scene, if it has one.
    static DecalBase* Find();
    // The picture of vinyl `id` as the garage catalogue names it, or by the
    // built-in vinyl names where there is no catalogue (a race scene).
    static std::shared_ptr<eng::Texture> TextureOf(bool roof, int id);
};

} // namespace game
