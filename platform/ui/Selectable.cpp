#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressCount_ > 0 && pressedOver_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

UIImage* Selectable::graphic() const { return targetGraphic ? targetGraphic : gameObject().GetComponent<UIImage>(); }

void Selectable::ApplyTint() const {
    UIImage* g = graphic();
    if (!g) return;
    switch (state()) {
    case SelectionState::Normal: g->SetTint(normalColor); break;
    case SelectionState::Highlighted: g->SetTint(highlightedColor); break;
    case SelectionState::Pressed: g->SetTint(pressedColor); break;
    case SelectionState::Disabled: g->SetTint(disabledColor); break;
    }
}

void Selectable::PointerDown(const PointerEvent& e) {
    if (pressCount_++ == 0) {
        pressedOver_ = true;
        Pressed(e);
    }
}

void Selectable::PointerUp(const PointerEvent& e) {
    if (pressCount_ <= 0) return;
    if (--pressCount_ == 0) {
        pressedOver_ = false;
        Released(e);
    }
}

void Selectable::OnDisable() {
    PointerHandler::OnDisable();
    hovered_ = false;
    // Hidden while held: that is a release, so a hold control never stays stuck down.
    if (pressCount_ > 0) {
        pressCount_ = 0;
        pressedOver_ = false;
        Released(PointerEvent{});
    }
}

} // namespace eng
