#include "platform/ui/RectMask.h"

#include "platform/Reflect.h"

using eng::RectMask;
CREST_COMPONENT(RectMask) {}
