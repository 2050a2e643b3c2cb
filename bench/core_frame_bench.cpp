// Cost of one frame with 1,000 active objects that have per-frame callbacks, and the heap
// allocations such a frame makes once warm (target: none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

namespace {

// Writes the transform in Update and again in LateUpdate, so the measured frame pays for rotation
// and position changes as well as for the callbacks themselves.
class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime();
        transform().SetLocalRotation(engine::Quaternion::Euler(0, angle, 0));
    }
    void LateUpdate() override { transform().SetLocalPosition(transform().localPosition() + engine::Vector3{0, 0, 0.001f}); }
    void FixedUpdate() override { angle *= 0.9999f; }
};

class Blinker : public engine::Component {
public:
    int blinks = 0;
    // Never finishes; at 1/90 s a frame the 0.1 s wait spans about nine frames, and since the
    // blinkers start together they also wake together, so most frames resume none of them.
    engine::Routine Blink() {
        for (;;) {
            co_await engine::WaitForSeconds{0.1f};
            ++blinks;
        }
    }
    void Start() override { StartCoroutine(Blink()); }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    engine::Platform::Reset();
    engine::Platform::SetPrefs(std::make_shared<testsupport::MemoryKeyValueStore>());
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& go = engine::GameObject::Create("o" + std::to_string(i));
        go.AddComponent<Spinner>();
        // True for i = 0, 10, ... 990, which gives 100 blinkers beside the 1,000 spinners.
        if (i % 10 == 0) go.AddComponent<Blinker>();
    }
    // About 1.1 s of game time, enough for each blinker to wait and resume several times before
    // allocations are counted.
    for (int i = 0; i < 100; ++i) world.Frame(1.0f / 90.0f);  // warm up

    long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        world.Frame(1.0f / 90.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    state.counters["components"] = world.liveComponentCount();
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
