#pragma once
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace eng {

// A push button. onClick runs when a press is released over the button (and
// was not turned into a scroll); onDown and onUp run when the first pointer
// presses it and the last one lets go, wherever that happens, so hold
// controls such as the pedals bind their press and release to them. A held
// button that is hidden or disabled counts as released (onUp runs).
//
// A dialog's main button can also be pressed from the keyboard: with
// submitKeys, Enter and Space click it; with cancelKey, Escape does. The
// top-most such button that a pointer could click at its centre takes the
// key; nothing does while a text field is being edited.
class Button : public Selectable {
public:
    Event onClick;
    Event onDown;
    Event onUp;
    bool submitKeys = false;
    bool cancelKey = false;

    void PointerClick(const PointerEvent& e) override;

protected:
    void Pressed(const PointerEvent& e) override;
    void Released(const PointerEvent& e) override;
};

} // namespace eng
