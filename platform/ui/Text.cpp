#include "platform/ui/Text.h"

#include "platform/Reflect.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiPaint.h"

namespace eng {

bool FromName(std::string_view name, TextAnchor& out) {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (names[i] == name) return out = TextAnchor(i), true;
    return false;
}

bool Text::Style(const Rect& r, float alpha, float scale, TextStyle& s) const {
    if (text.empty() || r.w <= 0.0f || r.h <= 0.0f) return false;
    s.size = fontSize * scale;
    s.bold = bold;
    s.color = color.WithAlpha(Color::ToByte(color.A() * alpha));
    if (s.color.a == 0) return false;
    int a = int(alignment);
    s.hAlign = HAlign(a % 3);
    s.vAlign = VAlign(a / 3);
    s.effect = outline ? TextEffect::Outline : shadow ? TextEffect::Shadow : TextEffect::None;
    s.effectColor = effectColor;
    s.effectDistance = effectDistance * scale;
    s.wrap = wrap;
    s.shrinkToFit = autoSize;
    s.minSize = std::min(minSize, fontSize) * scale;
    return true;
}

void Text::Draw(UiPaint& p, const Rect& r, float alpha, float scale) const {
    TextStyle s;
    if (Style(r, alpha, scale, s)) p.renderer.DrawText(text, r, s);
}

void Text::Prepare(UiPaint& p, const Rect& r, float alpha, float scale) const {
    TextStyle s;
    if (Style(r, alpha, scale, s)) p.renderer.PrepareText(text, r, s);
}

} // namespace eng

using eng::Text;
CREST_COMPONENT(Text) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize, eng::FieldLimits{0, 512});
    t.Field("bold", &Text::bold);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("autoSize", &Text::autoSize);
    t.Field("minSize", &Text::minSize, eng::FieldLimits{0, 512});
    t.Field("outline", &Text::outline);
    t.Field("shadow", &Text::shadow);
    t.Field("effectColor", &Text::effectColor);
    t.Field("effectDistance", &Text::effectDistance);
    t.Field("raycastTarget", &Text::raycastTarget);
}
