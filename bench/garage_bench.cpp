// Headless 1280x720 frames of a car with everything the garage sells on it
// (two-zone paint, roof and side vinyls, tint, rims) next to the same car
// undressed, in the garage and at the start of a race. A dressed car is meant
// to cost no more than a tenth above an undressed one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"

namespace {

struct Scene720 {
    core::SaveStore store;
    std::unique_ptr<eng::World> world;
    bool ok = false;

    Scene720(const char* scene, int car, bool dressed) {
        eng::Log::SetQuiet(true);
        core::SaveStore::SetCurrent(&store);
        store.SetInt("Tutorial", 1);
        store.SetInt("CurrentCar", car);
        store.SetInt(core::keys::kCarColor1.Of(car), 68);
        if (dressed) {
            store.SetInt(core::keys::kCarColor2.Of(car), 24);
            store.SetInt(core::keys::kVinilTop.Of(car), 4);
            store.SetInt(core::keys::kVinilTopColor.Of(car), 102);
            store.SetInt(core::keys::kVinilSide.Of(car), 5);
            store.SetInt(core::keys::kVinilSideColor.Of(car), 58);
            store.SetInt(core::keys::kTintColor.Of(car), 101);
            store.SetInt(core::keys::kRimID.Of(car), 5);
            store.SetInt(core::keys::kRimColor1.Of(car), 102);
            store.SetInt(core::keys::kRimColor2.Of(car), 68);
        }
        world = std::make_unique<eng::World>();
        eng::RenderDeviceConfig cfg;
        cfg.headless = true;
        cfg.width = 1280;
        cfg.height = 720;
        if (!world->System<eng::RenderSystem>().Open(cfg, world->loader().dataDir())) return;
        std::vector<std::string> scenes;
        std::string error;
        if (!world->loader().ReadBuildList(scenes, error)) return;
        world->SetBuildList(scenes);
        if (!world->LoadSceneNow(scene)) return;
        for (int i = 0; i < 30; ++i) world->Frame(eng::Time::fixedDeltaTime);
        ok = true;
    }
    ~Scene720() {
        world.reset();
        core::SaveStore::SetCurrent(nullptr);
    }
};

void Frames(benchmark::State& state, const char* scene, bool dressed) {
    Scene720 s(scene, int(state.range(0)), dressed);
    if (!s.ok) {
        state.SkipWithError("no render device or no scene");
        return;
    }
    auto& render = s.world->System<eng::RenderSystem>();
    for (auto _ : state) {
        render.DrawFrame();
        render.Present();
    }
    state.counters["drawn"] = double(render.Stats().trianglesOut);
}

} // namespace

static void BM_GarageUndressed(benchmark::State& state) { Frames(state, "MainMenu", false); }
static void BM_GarageDressed(benchmark::State& state) { Frames(state, "MainMenu", true); }
static void BM_RaceUndressed(benchmark::State& state) { Frames(state, "Forest1", false); }
static void BM_RaceDressed(benchmark::State& state) { Frames(state, "Forest1", true); }
BENCHMARK(BM_GarageUndressed)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GarageDressed)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RaceUndressed)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RaceDressed)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
