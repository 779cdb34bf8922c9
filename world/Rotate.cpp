#include "world/Rotate.h"

#include "platform/Reflect.h"
#include "platform/Transform.h"

namespace game {

void Rotate::FixedUpdate() { transform().Rotate({0.0f, 0.0f, -speed}); }

} // namespace game

using game::Rotate;
CREST_COMPONENT(Rotate) { t.Field("speed", &Rotate::speed); }
