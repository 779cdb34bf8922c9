#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace eng {

struct UiPaint;
struct TextStyle;

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
bool FromName(std::string_view name, TextAnchor& out);

// A text label of the user interface: UTF-8 text in DejaVu Sans (Latin and
// Cyrillic), wrapped at the rectangle's width. With autoSize the font shrinks
// down to minSize when the text would overflow, so long translations fit.
class Text : public Component {
public:
    std::string text;
    float fontSize = 28.0f;  // canvas units
    bool bold = false;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool autoSize = true;
    float minSize = 12.0f;
    bool outline = false;
    bool shadow = false;
    Color effectColor = Color(0, 0, 0, 140);
    float effectDistance = 2.0f;
    bool raycastTarget = false;

    // `scale` is the element's scale (font sizes follow it).
    void Draw(UiPaint& paint, const Rect& r, float alpha, float scale) const;
    // Rasterises what Draw would show, drawing nothing.
    void Prepare(UiPaint& paint, const Rect& r, float alpha, float scale) const;

private:
    // False when nothing would show.
    bool Style(const Rect& r, float alpha, float scale, TextStyle& out) const;
};

} // namespace eng
