#include "race/OponentSpriteChanger.h"

#include "platform/Reflect.h"
#include "platform/GameObject.h"
#include "platform/ui/UIImage.h"
#include "race/RaceLinks.h"

namespace game {

void OponentSpriteChanger::ChageSpriteICO(std::string picture) {
    eng::GameObject* icon = OponentICON ? OponentICON : &gameObject();
    if (auto* image = icon->GetComponent<eng::UIImage>()) image->sprite = picture;
    RaceLinks::Set(RaceLinks::On(icon, "SpriteRenderer"), "sprite", picture);
}

} // namespace game

using game::OponentSpriteChanger;
CREST_COMPONENT(OponentSpriteChanger) {
    t.Field("OponentICON", &OponentSpriteChanger::OponentICON);
    t.Op("ChageSpriteICO", &OponentSpriteChanger::ChageSpriteICO);
}
