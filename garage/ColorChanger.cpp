#include "garage/ColorChanger.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/render/Renderer.h"

namespace game {

void ColorChanger::Start() {
    auto* renderer = gameObject().GetComponent<eng::Renderer>();
    if (!renderer || Colors.empty()) return;
    // Materials are values here, so the renderer's own copy is already private.
    Mat = renderer->material;
    Mat.SetMainColor(Colors[std::size_t(eng::Random::Instance().Range(0, int(Colors.size())))]);
    renderer->material = Mat;
}

} // namespace game

using game::ColorChanger;
CREST_COMPONENT(ColorChanger) { t.Field("Colors", &ColorChanger::Colors); }
