#pragma once
#include <vector>

#include "platform/ObjectRef.h"

namespace eng {
class World;
}

namespace game {

// The desktop rule for on-screen pedals, shared by the race's and the
// tutorial's controls: faint (still there to be touched) until a pointer
// presses one, back to faint once the keyboard or a controller drives.
class PedalFade {
public:
    // Sets the alpha of every object's canvas group (added when missing).
    static void Apply(const std::vector<eng::ObjectRef>& objects, bool shown, float hiddenAlpha);
    // The last device the player used is a pointer (mouse or touch).
    static bool PointerInUse(const eng::World& world);
    // The keys or a controller move the driving axes (and no pointer is in use).
    static bool KeysDrive(const eng::World& world);
};

} // namespace game
