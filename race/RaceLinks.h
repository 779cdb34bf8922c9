#pragma once
#include <string_view>

namespace eng {
class GameObject;
} // namespace eng

namespace game {

// Small hand-offs of race flow to engine pieces on scene objects: animator
// triggers, one-shot clips and the sound sources of the player car. Calls by
// registered name go through eng::Links.
class RaceLinks {
public:
    // Enables or disables every sound source on the object and its descendants
    // (the player car's engine, skid and crash sounds); returns how many.
    static int EnableSounds(eng::GameObject* object, bool enabled);

    // Fires an animator trigger ("MedalShow", "GasEmpty") on the object.
    static bool Trigger(eng::GameObject* object, std::string_view trigger);
    // Plays a clip once on the object's sound source (one is added when missing).
    static bool PlayOneShot(eng::GameObject* object, std::string_view clip);
};

} // namespace game
