#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class World;
}

namespace game {

// A trackside crate or barrel that the car smashes by driving into it: it
// breaks once, its art goes away, and the race counts it for the level
// missions that ask for broken objects.
class Breakable : public eng::Component {
public:
    std::string ColliderTag = "Player";  // tag of the car (on the collider's object or above it)
    eng::GameObject* Art = nullptr;      // what disappears when it breaks
    bool broken = false;

    void OnTriggerEnter(eng::Collider& other) override;
    // The car hit it.
    void Break();

    // Breakables of the running scene broken so far.
    static int BrokenIn(const eng::World& world);
};

} // namespace game
