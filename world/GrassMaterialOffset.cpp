#include "world/GrassMaterialOffset.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/render/Renderer.h"

namespace game {

void GrassMaterialOffset::Start() {
    if (!Mat) Mat = gameObject().GetComponent<eng::Renderer>();
    if (Mat) Mat->material.SetTextureOffset(eng::Material::MainTextureName, {OffsetX, OffsetY});
}

} // namespace game

using game::GrassMaterialOffset;
CREST_COMPONENT(GrassMaterialOffset) {
    t.Field("OffsetX", &GrassMaterialOffset::OffsetX);
    t.Field("OffsetY", &GrassMaterialOffset::OffsetY);
    t.Field("Mat", &GrassMaterialOffset::Mat);
}
