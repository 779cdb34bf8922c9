#pragma once
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace eng {

// A push button. onClick runs when a press is released over the button (and
// was not turned into a scroll); onDown and onUp run when the first pointer
// presses it and the last one lets go, wherever that happens, so hold
// controls such as the pedals bind their press and release to them. A held
// button that is hidden or disabled counts as released (onUp runs).
class Button : public Selectable {
public:
    Event onClick;
    Event onDown;
    Event onUp;

    void PointerClick(const PointerEvent& e) override;

protected:
    void Pressed(const PointerEvent& e) override;
    void Released(const PointerEvent& e) override;
};

} // namespace eng
