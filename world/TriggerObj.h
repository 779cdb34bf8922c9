#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace game {

// A generic trigger volume for level designers: every collider of the object
// and its descendants becomes a trigger, and a collider with the tag
// `ColliderTag` entering fires `TriggerEvents` (for example the body
// recorder's StartRecording at the start of a race).
class TriggerObj : public eng::Component {
public:
    std::string ColliderTag = "Player";
    eng::Event TriggerEvents;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace game
