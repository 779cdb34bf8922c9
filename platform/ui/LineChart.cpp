#include "platform/ui/LineChart.h"

#include <algorithm>

#include "platform/Reflect.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiPaint.h"

namespace eng {
namespace {
Color Faded(Color c, float alpha) { return c.WithAlpha(Color::ToByte(c.A() * alpha)); }
} // namespace

Vec2 LineChart::Ranges() const {
    Vec2 most{xRange, yRange};
    for (const Line& line : lines)
        for (const Vec2& p : line.points) {
            if (xRange <= 0.0f) most.x = std::max(most.x, p.x);
            if (yRange <= 0.0f) most.y = std::max(most.y, p.y);
        }
    return {most.x > 0.0f ? most.x : 1.0f, most.y > 0.0f ? most.y : 1.0f};
}

Vec2 LineChart::Place(const Rect& r, Vec2 value, Vec2 ranges) const {
    const float w = std::max(0.0f, r.w - 2.0f * padding), h = std::max(0.0f, r.h - 2.0f * padding);
    const float x = std::clamp(value.x / ranges.x, 0.0f, 1.0f), y = std::clamp(value.y / ranges.y, 0.0f, 1.0f);
    return {r.x + padding + x * w, r.y + r.h - padding - y * h};
}

void LineChart::Draw(UiPaint& paint, const Rect& r, float alpha) const { Draw(paint.renderer, r, alpha); }

void LineChart::Draw(UiRenderer& ui, const Rect& r, float alpha) const {
    if (r.w <= 2.0f * padding || r.h <= 2.0f * padding || alpha <= 0.0f) return;
    const Vec2 ranges = Ranges();
    for (int i = 1; i <= gridLines; ++i) {
        const float y = ranges.y * float(i) / float(gridLines);
        ui.DrawLine(Place(r, {0.0f, y}, ranges), Place(r, {ranges.x, y}, ranges), Faded(gridColor, alpha));
    }
    ui.DrawLine(Place(r, {0.0f, 0.0f}, ranges), Place(r, {ranges.x, 0.0f}, ranges), Faded(axisColor, alpha), 2.0f);
    for (const Line& line : lines) {
        const Color c = Faded(line.color, alpha);
        for (size_t i = 1; i < line.points.size(); ++i)
            ui.DrawLine(Place(r, line.points[i - 1], ranges), Place(r, line.points[i], ranges), c, line.thickness);
    }
    if (marker >= 0.0f)
        ui.DrawLine(Place(r, {marker, 0.0f}, ranges), Place(r, {marker, ranges.y}, ranges), Faded(markerColor, alpha),
                    2.0f);
}

} // namespace eng

using eng::LineChart;
CREST_COMPONENT(LineChart) {
    t.Field("xRange", &LineChart::xRange);
    t.Field("yRange", &LineChart::yRange);
    t.Field("gridLines", &LineChart::gridLines);
    t.Field("gridColor", &LineChart::gridColor);
    t.Field("axisColor", &LineChart::axisColor);
    t.Field("padding", &LineChart::padding);
    t.Field("marker", &LineChart::marker);
    t.Field("markerColor", &LineChart::markerColor);
}
