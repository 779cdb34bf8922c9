#pragma once
#include "platform/Component.h"

namespace game {

// A kill zone of the tutorial track: anything falling in restarts the
// tutorial scene from the beginning.
class TutorialDead : public eng::Component {
public:
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void Entered();

private:
    bool restarting_ = false;
};

} // namespace game
