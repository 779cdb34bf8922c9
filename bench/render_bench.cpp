// Headless frames at 1280x720: an empty frame (clear and present) against a race-like
// frame of about 3000 world triangles, and the CPU half (projection, clipping, sort)
// on its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"

using namespace eng;

namespace {

struct Scene {
    struct Part {
        Mesh mesh;
        Mat4 model;
        const Material* material;
        int layer;
    };
    Material plain, ground, sky, paint;
    std::vector<Part> parts;
    CameraView cam;

    explicit Scene(RenderDevice& device) {
        Vec3 car{40, 1, 0};
        cam.SetViewport(float(device.Width()), float(device.Height()));
        cam.SetPosition(car + Vec3{-2, 4, -7});
        cam.SetEuler({5, 30, 0});
        sky.SetMainTexture(Texture::FromImage(
            device, Image::VerticalGradient(4, 256, Color{70, 130, 210, 255}, Color{235, 235, 220, 255})));
        ground.SetMainTexture(Texture::FromImage(
            device, Image::ValueNoise(64, 64, 3, 4, 3, Color{120, 95, 60, 255}, Color{165, 135, 90, 255})));
        auto line = [](float x0, float x1, float step, float base, float amp, float freq) {
            std::vector<Vec2> pts;
            for (float x = x0; x <= x1; x += step) pts.push_back({x, base + amp * std::sin(x * freq)});
            return pts;
        };
        parts.push_back({Mesh::Quad({1300, 700}), Mat4::TRS(cam.Position() + cam.Forward() * 500, cam.Rotation()),
                         &sky, -10});
        for (float z : {35.0f, 90.0f, 220.0f})
            parts.push_back({Mesh::ProfileFill(line(-200, 400, 4, z * 0.05f, 3 + z * 0.05f, 0.05f), -40, z,
                                               Color{60, 130, 70, 255}, Color{90, 150, 100, 255}),
                             Mat4::Identity(), &plain, -5});
        auto road = line(-20, 160, 1.0f, 0, 1.2f, 0.12f);
        parts.push_back(
            {Mesh::Band(road, -1.5f, 1.5f, Color::White(), Color{200, 200, 200, 255}, 4), Mat4::Identity(), &ground, -1});
        parts.push_back({Mesh::ProfileFill(road, -30, -1.5f, Color{110, 80, 50, 255}, Color{60, 40, 25, 255}),
                         Mat4::Identity(), &plain, -1});
        Mesh wheel = Mesh::Wheel(0.45f, 5, Color{25, 25, 25, 255}, Color{180, 180, 190, 255}, Color::White(),
                                 Color::Gray());
        // Cars, props and wheels along the visible stretch.
        for (int i = 0; i < 20; ++i) {
            float x = 20.0f + float(i) * 3.0f;
            parts.push_back({Mesh::Box({1.2f, 0.8f, 1.0f}, Color{200, 60, 40, 255}),
                             Mat4::TRS({x, 1.5f + float(i % 3), 1.0f}, Quat::Euler(0, 0, float(i) * 7)), &paint, 0});
            parts.push_back({wheel, Mat4::Translate({x, 0.8f, -1.0f}), &plain, 0});
        }
    }

    std::size_t Triangles() const {
        std::size_t n = 0;
        for (const Part& p : parts) n += p.mesh.TriangleCount();
        return n;
    }

    void Fill(DrawList& list) const {
        list.Clear();
        for (const Part& p : parts) list.Add(p.mesh, p.model, *p.material, p.layer);
    }
};


} // namespace

static void BM_EmptyFrame(benchmark::State& state) {
    RenderDevice device;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    if (!device.Open(cfg)) {
        state.SkipWithError("no render device");
        return;
    }
    for (auto _ : state) {
        device.BeginFrame(Color{150, 200, 240, 255});
        device.EndFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_WorldFrame(benchmark::State& state) {
    RenderDevice device;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    if (!device.Open(cfg)) {
        state.SkipWithError("no render device");
        return;
    }
    Scene scene(device);
    DrawList list;
    for (auto _ : state) {
        device.BeginFrame(Color{150, 200, 240, 255});
        scene.Fill(list);
        list.Draw(device, scene.cam);
        device.EndFrame();
    }
    state.counters["triangles"] = double(scene.Triangles());
    state.counters["drawn"] = double(list.Stats().trianglesOut);
    state.counters["calls"] = double(list.Stats().drawCalls);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The CPU half alone: adding, transforming, clipping, projecting and sorting.
static void BM_PrepareOnly(benchmark::State& state) {
    RenderDevice device;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    if (!device.Open(cfg)) {
        state.SkipWithError("no render device");
        return;
    }
    Scene scene(device);
    DrawList list;
    for (auto _ : state) {
        scene.Fill(list);
        list.Prepare(scene.cam);
        benchmark::DoNotOptimize(list.PreparedVertices().data());
    }
    state.counters["triangles"] = double(scene.Triangles());
}
BENCHMARK(BM_PrepareOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A HUD's worth of unchanged labels: cached, so no rasterising per frame.
static void BM_HudLabels(benchmark::State& state) {
    RenderDevice device;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    if (!device.Open(cfg)) {
        state.SkipWithError("no render device");
        return;
    }
    TextRenderer text(device);
    UiRenderer ui(device, text);
    TextStyle style;
    style.size = 28;
    style.effect = TextEffect::Outline;
    for (auto _ : state) {
        device.BeginFrame(Color::Black());
        ui.BeginFrame();
        for (int i = 0; i < 20; ++i)
            ui.DrawText(i % 2 ? "00:12:345" : "Привет, Crestline", {20.0f + float(i % 4) * 300, 20.0f + float(i / 4) * 120, 280, 40},
                        style);
        device.EndFrame();
    }
    state.counters["rasterised"] = double(text.RasterCount());
}
BENCHMARK(BM_HudLabels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
