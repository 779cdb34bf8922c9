#include "platform/ui/CanvasGroup.h"

#include "platform/Reflect.h"

using eng::CanvasGroup;
CREST_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
