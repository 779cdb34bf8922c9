#pragma once
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class UIRect;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
bool FromName(std::string_view name, SliderDirection& out);

// A value between minValue and maxValue picked by pressing or dragging along
// the slider. The fill rectangle's anchors grow with the value and the
// handle's anchors follow its end. Setting `value` directly is silent (the
// UI system clamps it and moves the fill every frame); SetValue notifies
// onValueChanged when the value changes, as the player's drags do.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    UIRect* fillRect = nullptr;
    UIRect* handleRect = nullptr;
    ValueEvent<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value = Clamped(v); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // The value as it will be kept: clamped to the range, whole if wholeNumbers.
    float Clamped(float v) const;
    // Clamps `value` and places the fill and handle.
    void Refresh();

    bool FollowsPointer() const override { return true; }
    void PointerDown(const PointerEvent& e) override;
    void PointerMove(const PointerEvent& e) override;
    void Awake() override { Refresh(); }

private:
    void FromPointer(const PointerEvent& e);
};

} // namespace eng
