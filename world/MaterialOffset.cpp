#include "world/MaterialOffset.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/render/Renderer.h"

namespace game {

void MaterialOffset::Start() {
    if (!Mat) Mat = gameObject().GetComponent<eng::Renderer>();
    if (!Mat) return;
    if (MatNum != 0) {
        eng::Log::Warning(gameObject().name + ": MaterialOffset: no material number " + std::to_string(MatNum) +
                          " (a renderer has only material 0)");
        return;
    }
    Mat->material.SetTextureOffset("_Main", {Offset_x, Offset_y});
}

} // namespace game

using game::MaterialOffset;
CREST_COMPONENT(MaterialOffset) {
    t.Field("Mat", &MaterialOffset::Mat);
    t.Field("MatNum", &MaterialOffset::MatNum);
    t.Field("Offset_x", &MaterialOffset::Offset_x);
    t.Field("Offset_y", &MaterialOffset::Offset_y);
}
