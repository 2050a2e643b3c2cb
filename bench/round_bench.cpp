// A whole 120-second round on the island with 8 karts driven by scripted inputs, headless at
// 1/90 s frames: the wall time of the round, the per-frame cost (median and p99) and the heap
// allocations per frame once the round is running (target: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "content/SceneList.h"
#include "content/templates/KartTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/flow/MatchTimer.h"
#include "game/karts/KartController.h"
#include "tests/support/TestDoubles.h"

namespace {

constexpr float kFrame = 1.0f / 90.0f;
constexpr int kKarts = 8;

// Steers each kart on its own slow weave at full throttle, so the karts spread over the island
// and turn both ways.
class ScriptedDrivers final : public engine::Component {
public:
    std::vector<engine::Ptr<moorgame::KartController>> karts;
    void Update() override {
        float t = engine::Time::time();
        for (size_t i = 0; i < karts.size(); ++i) {
            if (moorgame::KartController* k = karts[i].get()) {
                float phase = static_cast<float>(i) * 0.7f;
                k->SetInputs({0.6f * std::sin(0.8f * t + phase), 1.0f});
            }
        }
    }
};

void BM_IslandRoundWith8Karts(benchmark::State& state) {
    std::vector<double> frameMicros;
    frameMicros.reserve(12000);
    double allocsPerFrame = 0.0, roundSeconds = 0.0;
    int karts = 0;
    int allocatingFrames = 0;
    for (auto _ : state) {
        engine::Platform::Reset();
        engine::Platform::SetPrefs(std::make_shared<testsupport::MemoryKeyValueStore>());
        engine::Platform::SetClock(std::make_shared<testsupport::FakeClock>());
        engine::Random::InitState(1);
        engine::Log::SetConsoleEnabled(false);
        {
            engine::World world;
            engine::SetUpAudio(world, false);
            world.SetBuildList(content::BuildList());
            world.LoadSceneNow(3);
            // The arena places one kart; seven more join it on the other spawn points.
            auto spawns = engine::GameObject::FindGameObjectsWithTag("Respawn");
            for (int i = 1; i < kKarts && i < static_cast<int>(spawns.size()); ++i) {
                engine::Transform& at = spawns[static_cast<size_t>(i)]->transform();
                engine::GameObject& kart = engine::Instantiate(content::KartTemplate("Ai"), at.position(), at.rotation());
                if (auto* kc = kart.GetComponentInChildren<moorgame::KartController>(true)) kc->SetName("Bot" + std::to_string(i));
            }
            auto& drivers = engine::GameObject::Create("ScriptedDrivers").AddComponent<ScriptedDrivers>();
            for (auto* k : engine::FindObjectsOfType<moorgame::KartController>()) drivers.karts.emplace_back(k);
            karts = static_cast<int>(drivers.karts.size());

            bool over = false;
            auto sub = moorgame::MatchTimer::timeOut.Subscribe([&] { over = true; });
            frameMicros.clear();
            auto roundStart = std::chrono::steady_clock::now();
            long allocsBefore = 0;
            int64_t counted = 0;
            allocatingFrames = 0;
            // Warm: the countdown and the first seconds of driving, when pools and caches fill.
            constexpr int kWarmFrames = 90 * 10;
            for (int frame = 0; !over && frame < 90 * 130; ++frame) {
                if (frame == kWarmFrames) allocsBefore = bench::Allocations();
                long a0 = bench::Allocations();
                auto t0 = std::chrono::steady_clock::now();
                world.Frame(kFrame);
                auto t1 = std::chrono::steady_clock::now();
                if (frame >= kWarmFrames && bench::Allocations() != a0) ++allocatingFrames;
                frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                if (frame >= kWarmFrames) ++counted;
            }
            long allocs = bench::Allocations() - allocsBefore;
            roundSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - roundStart).count();
            allocsPerFrame = counted ? static_cast<double>(allocs) / static_cast<double>(counted) : 0.0;
            world.RaiseApplicationQuit();
        }
        engine::Platform::Reset();
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    auto at = [&](double q) {
        return frameMicros.empty() ? 0.0 : frameMicros[static_cast<size_t>(q * static_cast<double>(frameMicros.size() - 1))];
    };
    state.counters["round_wall_s"] = roundSeconds;
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    state.counters["frame_p50_us"] = at(0.50);
    state.counters["frame_p99_us"] = at(0.99);
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["allocating_frames"] = allocatingFrames;  // frames after warm-up that allocated at all
    state.counters["karts"] = karts;
}
BENCHMARK(BM_IslandRoundWith8Karts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
