#pragma once
#include "platform/Component.h"

namespace eng {

// Alpha and interaction switches for a whole panel and everything under it:
// fades animate `alpha`; a hidden-but-present panel turns `blocksRaycasts`
// off so the pointer passes through it. Nested groups multiply, unless one
// ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace eng
