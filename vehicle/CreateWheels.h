#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Reflect.h"

namespace game {

// Puts a rim from the rim template on every wheel of the car when it starts,
// sized to `WheelSize` by the rim's own size operation when it has one.
class CreateWheels : public eng::Component {
public:
    int WheelSize = 0;
    eng::TemplateRef Rim;
    std::vector<eng::ObjectRef> Wheels;

    void Start() override;
};

} // namespace game
