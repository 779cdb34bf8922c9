#pragma once
#include "platform/math/Color.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

class UIImage;

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

// Base of the controls the player presses (button, slider, toggle, text
// field): the interactable switch and the state tints put on the target image
// (the image on the same object unless another is linked). A control is
// usable when it is interactable and no canvas group above it says otherwise.
class Selectable : public PointerHandler {
public:
    bool interactable = true;
    UIImage* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color highlightedColor = Color(235, 235, 235);
    Color pressedColor = Color(200, 200, 200);
    Color disabledColor = Color(200, 200, 200, 128);

    // Own switch and the canvas groups above, checked now.
    bool IsInteractable() const;
    SelectionState state() const;
    bool isPressed() const { return pressCount_ > 0; }
    UIImage* graphic() const;
    // Puts the tint of the current state on the target image (the UI system does it every frame).
    void ApplyTint() const;

    bool WantsPress() const override { return true; }
    void PointerDown(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e) override;
    void OnDisable() override;

protected:
    // The first pointer pressed, the last one released.
    virtual void Pressed(const PointerEvent&) {}
    virtual void Released(const PointerEvent&) {}

private:
    friend class UISystem;
    int pressCount_ = 0;
    bool pressedOver_ = false;
    bool hovered_ = false;
};

} // namespace eng
