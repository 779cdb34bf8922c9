#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class Text;
struct TextEdit;
struct UiPaint;

// A one-line text box. Pressing it focuses it (the platform's text input and
// on-screen keyboard start); typed UTF-8 text goes in at the caret, up to
// characterLimit code points (0 = no limit), with control characters dropped.
// Enter, or pressing anywhere else, ends the edit and runs onEndEdit. The
// text shows through textComponent; placeholder shows while it is empty.
class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    Color caretColor = Color(255, 255, 255, 230);
    ValueEvent<std::string> onValueChanged;
    ValueEvent<std::string> onEndEdit;

    // Replaces the text (cleaned and cut to the limit), notifying onValueChanged on a change.
    void SetText(std::string value);
    bool isFocused() const { return focused_; }
    // Caret position in code points.
    int caret() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Applies typed text and editing keys (the UI system calls it while focused).
    void Apply(const std::vector<TextEdit>& edits);
    // Shows the text and the placeholder.
    void Refresh();
    void DrawCaret(UiPaint& paint, float alpha) const;

    void PointerClick(const PointerEvent& e) override;
    void OnDisable() override;
    void Awake() override;

private:
    friend class UISystem;
    void Insert(std::string_view utf8);
    bool focused_ = false;
    int caret_ = 0;
    double focusTime_ = 0.0;
};

} // namespace eng
