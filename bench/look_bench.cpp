// Headless frames at 1280x720 through the render system: the test track as
// the race shows it (sky, backdrops, road, props, a car) next to an empty frame
// (a camera and nothing to draw) in the same run, and the CPU half of the
// track frame on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {

struct Frame720 {
    core::SaveStore store;
    std::unique_ptr<eng::World> world;
    bool ok = false;

    explicit Frame720(bool track) {
        eng::Log::SetQuiet(true);
        core::SaveStore::SetCurrent(&store);
        store.SetInt("CurrentCar", 0);
        store.SetInt("CarColor10", 68);
        world = std::make_unique<eng::World>();
        eng::RenderDeviceConfig cfg;
        cfg.headless = true;
        cfg.width = 1280;
        cfg.height = 720;
        if (!world->System<eng::RenderSystem>().Open(cfg, world->loader().dataDir())) return;
        if (track) {
            if (!world->LoadSceneNow("TestTrack")) return;
            // Let the car settle on the road, as it stands at the start.
            for (int i = 0; i < 60; ++i) world->Frame(eng::Time::fixedDeltaTime);
        } else {
            auto& cam = world->CreateObject("Camera");
            cam.tag = "MainCamera";
            cam.AddComponent<eng::Camera>();
            world->Frame(eng::Time::fixedDeltaTime);
        }
        ok = true;
    }
    ~Frame720() {
        world.reset();
        core::SaveStore::SetCurrent(nullptr);
    }
    eng::RenderSystem& render() { return world->System<eng::RenderSystem>(); }
};

void Frames(benchmark::State& state, bool track) {
    Frame720 f(track);
    if (!f.ok) {
        state.SkipWithError("no render device or no test track");
        return;
    }
    for (auto _ : state) {
        f.render().DrawFrame();
        f.render().Present();
    }
    state.counters["drawn"] = double(f.render().Stats().trianglesOut);
    state.counters["renderers"] = double(f.render().renderers().size());
}

} // namespace

static void BM_EmptyFrame(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_TestTrackFrame(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_TestTrackFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Renderers adding their triangles, then transform, clip, project and sort.
static void BM_TestTrackPrepareOnly(benchmark::State& state) {
    Frame720 f(true);
    eng::Camera* cam = f.ok ? eng::Camera::main() : nullptr;
    if (!cam) {
        state.SkipWithError("no test track");
        return;
    }
    eng::DrawList list;
    const eng::Vec2 size{1280.0f, 720.0f};
    for (auto _ : state) {
        list.Clear();
        f.render().Collect(*cam, list, size);
        list.Prepare(cam->View(size));
        benchmark::DoNotOptimize(list.PreparedVertices().data());
    }
    state.counters["triangles"] = double(list.TriangleCount());
}
BENCHMARK(BM_TestTrackPrepareOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
