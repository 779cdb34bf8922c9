#pragma once
#include "platform/Component.h"

namespace core {

// A debug object that wipes the save store: every frame while it exists, and
// through its operation `destr`, which also flushes.
class DESTROY_PREFS : public eng::Component {
public:
    void Update() override;
    void destr();
};

} // namespace core
