/*
 * Renders one picture of a run without a window: it opens a headless device of the picture's size,
 * paints background, texts and speed curve from back to front within a single frame and writes
 * that frame as PNG. Device and renderers live only for the call, so nothing is kept between
 * pictures.
 */
#include "replay/RunStrip.h"

#include "core/TextFormat.h"
#include "platform/render/CanvasScaler.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/LineChart.h"

namespace game {

bool RunStrip::Save(const RunTrace& run, const std::string& title, const std::filesystem::path& png, std::string& error) {
    eng::RenderDevice device;
    eng::RenderDeviceConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    if (!device.Open(config, &error)) return false;
    eng::TextRenderer text(device);
    eng::UiRenderer ui(device, text);
    // One canvas unit a pixel of the picture.
    eng::CanvasScaler scaler({float(kWidth), float(kHeight)});
    scaler.SetOutputSize(device.OutputSize());

    device.BeginFrame(eng::Color(12, 16, 26, 255));
    ui.BeginFrame();
    ui.SetScaler(scaler);
    ui.FillRoundedRect({6, 6, kWidth - 12.0f, kHeight - 12.0f}, 18.0f, eng::Color(22, 28, 42, 255));

    eng::TextStyle name;
    name.size = 22.0f;
    name.bold = true;
    name.color = eng::Color(176, 186, 206, 255);
    name.shrinkToFit = true;
    ui.DrawText(title, {24, 26, 200, 30}, name);
    // The later styles are copies, so they keep the bold face and the shrinking to fit.
    eng::TextStyle time = name;
    time.size = 38.0f;
    time.color = eng::Color(255, 255, 255, 255);
    ui.DrawText(core::TimeText(run.seconds), {24, 66, 210, 50}, time);
    eng::TextStyle brand = name;
    brand.size = 16.0f;
    brand.color = eng::Color(248, 186, 60, 255);
    ui.DrawText("CRESTLINE", {24, 118, 200, 22}, brand);

    // Spans x 240 to 620 and y 20 to 140, right of the texts and 20 from the other edges.
    const eng::Rect plot{240, 20, kWidth - 260.0f, kHeight - 40.0f};
    ui.FillRoundedRect(plot, 10.0f, eng::Color(12, 16, 26, 230));
    eng::LineChart chart;
    chart.padding = 8.0f;
    chart.gridLines = 3;
    chart.lines.resize(1);
    for (std::size_t b = 0; b < run.speeds.size(); ++b)
        chart.lines[0].points.push_back({run.binMetres * (float(b) + 0.5f), run.SpeedKmh(b)});
    chart.lines[0].color = eng::Color(248, 186, 60, 255);
    chart.Draw(ui, plot, 1.0f);

    // Taken while the frame is still open; the result is kept so that EndFrame runs after a
    // failure too.
    const bool ok = device.Screenshot(png, &error);
    device.EndFrame();
    return ok;
}

} // namespace game
