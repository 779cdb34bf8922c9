#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/SelectableFields.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiPaint.h"
#include "platform/ui/Utf8.h"

namespace eng {

void InputField::Awake() {
    std::string clean = utf8::Sanitise(text);
    if (characterLimit > 0) clean = std::string(utf8::Prefix(clean, size_t(characterLimit)));
    text = std::move(clean);
    caret_ = int(utf8::Length(text));
    Refresh();
}

void InputField::SetText(std::string value) {
    std::string clean = utf8::Sanitise(value);
    if (characterLimit > 0) clean = std::string(utf8::Prefix(clean, size_t(characterLimit)));
    caret_ = std::min(caret_, int(utf8::Length(clean)));
    if (!focused_) caret_ = int(utf8::Length(clean));
    if (clean == text) return;
    text = std::move(clean);
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::Refresh() {
    caret_ = std::clamp(caret_, 0, int(utf8::Length(text)));
    if (textComponent) textComponent->text = text;
    if (placeholder) placeholder->SetEnabled(text.empty());
}

void InputField::Insert(std::string_view typed) {
    std::string clean = utf8::Sanitise(typed);
    if (clean.empty()) return;
    size_t have = utf8::Length(text);
    if (characterLimit > 0) {
        if (have >= size_t(characterLimit)) return;
        clean = std::string(utf8::Prefix(clean, size_t(characterLimit) - have));
    }
    size_t at = utf8::Offset(text, size_t(caret_));
    text.insert(at, clean);
    caret_ += int(utf8::Length(clean));
}

void InputField::Apply(const std::vector<TextEdit>& edits) {
    if (!focused_ || edits.empty() || !IsInteractable()) return;
    std::string before = text;
    bool submit = false;
    for (const TextEdit& e : edits) {
        int len = int(utf8::Length(text));
        switch (e.kind) {
        case TextEdit::Kind::Text: Insert(e.text); break;
        case TextEdit::Kind::Backspace:
            if (caret_ > 0) {
                size_t from = utf8::Offset(text, size_t(caret_ - 1)), to = utf8::Offset(text, size_t(caret_));
                text.erase(from, to - from);
                --caret_;
            }
            break;
        case TextEdit::Kind::Delete:
            if (caret_ < len) {
                size_t from = utf8::Offset(text, size_t(caret_)), to = utf8::Offset(text, size_t(caret_ + 1));
                text.erase(from, to - from);
            }
            break;
        case TextEdit::Kind::Left: caret_ = std::max(0, caret_ - 1); break;
        case TextEdit::Kind::Right: caret_ = std::min(len, caret_ + 1); break;
        case TextEdit::Kind::Home: caret_ = 0; break;
        case TextEdit::Kind::End: caret_ = len; break;
        case TextEdit::Kind::Submit: submit = true; break;
        }
        if (submit) break;
    }
    focusTime_ = World::HasCurrent() ? World::Current().time().realtimeSinceStartup : 0.0;  // caret shows while typing
    Refresh();
    if (text != before) onValueChanged.Invoke(text);
    if (submit) DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    gameObject().world().System<UISystem>().Focus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (auto* ui = gameObject().world().FindSystem<UISystem>()) ui->Focus(nullptr);
}

void InputField::PointerClick(const PointerEvent&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::DrawCaret(UiPaint& p, float alpha) const {
    if (!focused_ || !textComponent) return;
    // Blinks every half second of real time, steady right after typing.
    if (std::fmod(p.realTime - focusTime_, 1.0) >= 0.5) return;
    const UIRect* rr = textComponent->gameObject().GetComponent<UIRect>();
    if (!rr) rr = gameObject().GetComponent<UIRect>();
    if (!rr) return;
    Rect r = rr->screenRect();
    float scale = rr->worldScale().y;
    const Text& t = *textComponent;
    float wrap = t.wrap ? r.w : 0.0f;
    // The size the label is drawn at: shrunk like the renderer does when it overflows.
    float size = t.fontSize * scale;
    if (t.autoSize && !text.empty()) {
        float minSize = std::min(t.minSize, t.fontSize) * scale;
        for (int i = 0; i < 8 && size > minSize; ++i) {
            Vec2 m = p.renderer.MeasureText(text, size, t.bold, wrap);
            if (m.x <= r.w + 0.5f && m.y <= r.h + 0.5f) break;
            float k = std::min(m.x > r.w ? r.w / m.x : 1.0f, m.y > r.h ? r.h / m.y : 1.0f);
            size = std::max(std::min(size - 1.0f, size * k), minSize);
        }
    }
    std::string_view before = utf8::Prefix(text, size_t(caret_));
    float wBefore = before.empty() ? 0.0f : p.renderer.MeasureText(before, size, t.bold).x;
    float wAll = text.empty() ? 0.0f : p.renderer.MeasureText(text, size, t.bold).x;
    int a = int(textComponent->alignment);
    float x = a % 3 == 0 ? r.x : a % 3 == 1 ? r.x + (r.w - wAll) * 0.5f : r.x + r.w - wAll;
    x += wBefore + 2.0f * scale;  // a hair clear of the last letter
    float h = size * 1.15f;
    float y = a / 3 == 0 ? r.y : a / 3 == 1 ? r.y + (r.h - h) * 0.5f : r.y + r.h - h;
    Color c = caretColor.WithAlpha(Color::ToByte(caretColor.A() * alpha));
    p.renderer.FillRect({x, y, std::max(2.0f, 2.0f * scale), h}, c);
}

} // namespace eng

using eng::InputField;
CREST_COMPONENT(InputField) {
    eng::DescribeSelectable(t);
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Op("SetText", &InputField::SetText);
}
