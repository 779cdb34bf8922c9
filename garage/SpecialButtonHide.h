#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

class NavigationS;

// The special decal button of the side vinyl panel: a promotional decal for
// the first car, offered only to the player whose saved name is the
// promotion's name, character for character.
class SpecialButtonHide : public eng::Component {
public:
    static constexpr const char* kPromotionalName = "MaplePost";

    eng::GameObject* Button = nullptr;
    NavigationS* NS = nullptr;
    std::string PromotionalName = kPromotionalName; // a product setting

    void ShowHideButton();
};

} // namespace game
