// The engine's own frame cost, without physics or drawing.
#include <benchmark/benchmark.h>

#include "platform/Reflect.h"
#include "platform/World.h"

namespace {
// A component with a little per-frame and per-step work, like a typical script.
class Spinner : public eng::Component {
public:
    float angle = 0.0f;
    float speed = 1.0f;
    void Update() override { angle += speed * gameObject().world().time().deltaTime; }
    void FixedUpdate() override { speed = speed * 0.999f + 0.001f; }
};
} // namespace

static void BM_FrameWith1000Components(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
    world.Frame(1.0f / 60); // Start calls
    for (auto _ : state) world.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Components);
