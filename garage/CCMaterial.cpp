#include "garage/CCMaterial.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"

namespace game {

void CCMaterial::BuyBut() {
    if (!Obstacles_1) return;
    auto* rs = gameObject().world().FindSystem<eng::RenderSystem>();
    eng::Material m;
    obst_1.ApplyTo(m, rs ? rs->textures() : nullptr);
    Obstacles_1->material = m;
}

} // namespace game

using game::CCMaterial;
CREST_COMPONENT(CCMaterial) {
    t.Field("Obstacles_1", &CCMaterial::Obstacles_1);
    t.Field("obst_1", &CCMaterial::obst_1);
    t.Op("BuyBut", &CCMaterial::BuyBut);
}
