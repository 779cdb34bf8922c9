#pragma once
#include <string_view>

namespace eng {
class GameObject;
}

namespace game {

// Fires an animator trigger on an object ("FadeIn", "FadeOut"); harmless when
// the object or its animator is missing.
void FireTrigger(eng::GameObject* object, std::string_view trigger);
// Shows a named picture on the object's image.
void SetPicture(eng::GameObject* object, std::string_view picture);

} // namespace game
