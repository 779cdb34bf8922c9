#include "race/OponentSpriteChanger.h"

#include "platform/Reflect.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/ui/UIImage.h"

namespace game {

void OponentSpriteChanger::ChageSpriteICO(std::string picture) {
    eng::GameObject* icon = OponentICON ? OponentICON : &gameObject();
    if (auto* image = icon->GetComponent<eng::UIImage>()) image->sprite = picture;
    eng::Links::Set(eng::Links::On(icon, "SpriteRenderer"), "sprite", picture);
}

} // namespace game

using game::OponentSpriteChanger;
CREST_COMPONENT(OponentSpriteChanger) {
    t.Field("OponentICON", &OponentSpriteChanger::OponentICON);
    t.Op("ChageSpriteICO", &OponentSpriteChanger::ChageSpriteICO);
}
