#include "world/OffsetTexture.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/render/Renderer.h"

namespace game {

void OffsetTexture::Start() {
    if (!Mat) Mat = gameObject().GetComponent<eng::Renderer>();
}

void OffsetTexture::Update() {
    xxx += kStep;
    if (xxx >= 1.0f) xxx -= 1.0f;
    if (Mat) Mat->material.SetTextureOffset(eng::Material::MainTextureName, {xxx, 0.0f});
}

} // namespace game

using game::OffsetTexture;
CREST_COMPONENT(OffsetTexture) {
    t.Field("Mat", &OffsetTexture::Mat);
    t.Field("xxx", &OffsetTexture::xxx);
}
