#pragma once
#include "platform/Component.h"

namespace eng {

// Clips everything below this element to its rectangle, for drawing and for
// the pointer (the viewport of a scroll view).
class RectMask : public Component {};

} // namespace eng
