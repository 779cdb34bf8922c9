#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace eng {

struct UiPaint;
class UiRenderer;

// A small line chart of the user interface: lines of (x, y) points over a
// faint grid, x to the right and y up from the lower left corner, both from 0
// to their range (the largest value of all lines when the range is 0), and an
// optional vertical marker. The points are set by code.
class LineChart : public Component {
public:
    struct Line {
        std::vector<Vec2> points;  // x increasing
        Color color = Color::White();
        float thickness = 3.0f;
    };
    std::vector<Line> lines;
    float xRange = 0.0f;
    float yRange = 0.0f;
    int gridLines = 4;  // horizontal grid lines above the base line
    Color gridColor = Color(255, 255, 255, 40);
    Color axisColor = Color(255, 255, 255, 140);
    float padding = 6.0f;  // canvas units between the rect and the plot
    float marker = -1.0f;  // x of the marker; negative: none
    Color markerColor = Color(255, 255, 255, 220);

    // The ranges drawn: the set ones, or the largest values of the lines.
    Vec2 Ranges() const;
    // Where a value lands inside `r` (the plot inside the padding).
    Vec2 Place(const Rect& r, Vec2 value, Vec2 ranges) const;
    void Draw(UiPaint& paint, const Rect& r, float alpha) const;
    // The same straight onto a renderer (pictures drawn outside a canvas).
    void Draw(UiRenderer& ui, const Rect& r, float alpha) const;
};

} // namespace eng
