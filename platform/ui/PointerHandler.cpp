#include "platform/ui/PointerHandler.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UISystem.h"

namespace eng {

void PointerHandler::OnDisable() {
    if (auto* ui = gameObject().world().FindSystem<UISystem>()) ui->Forget(*this);
}

} // namespace eng
