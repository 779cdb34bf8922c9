#pragma once
#include "platform/ObjectRef.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class ToggleGroup;
class UIImage;
class UIRect;

// An on/off switch. `graphic` (a check mark, or the lit track of a sliding
// switch) shows while on; `knob`, if linked, sits at the left end when off and
// the right end when on. In a group, turning one on turns the others off.
// Setting `isOn` directly is silent; SetIsOn and clicks notify onValueChanged.
class Toggle : public Selectable {
public:
    bool isOn = true;
    UIImage* graphic = nullptr;
    UIRect* knob = nullptr;
    ToggleGroup* group = nullptr;
    ValueEvent<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Shows the graphic and places the knob for the current state.
    void Refresh();

    void PointerClick(const PointerEvent& e) override;
    void Awake() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    // The group while its object lives (a group may be destroyed before its toggles).
    ToggleGroup* LiveGroup();
    ObjectRef groupObject_;
    ToggleGroup* linkedGroup_ = nullptr;
};

} // namespace eng
