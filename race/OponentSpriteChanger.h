#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// On a cup opponent's marker: shows the opponent's picture.
class OponentSpriteChanger : public eng::Component {
public:
    eng::GameObject* OponentICON = nullptr;

    void ChageSpriteICO(std::string picture);
};

} // namespace game
