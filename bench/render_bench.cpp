// Windowed frames at 1280x720 with 8 karts, their drivers, boost flames and the arena's
// particles running (target: 60 frames per second or more under Mesa's software renderer), and
// the time from start to the first frame on screen. Needs a display (make bench under Xvfb);
// without one the benchmarks report an error and measure nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "bench/AllocationCounter.h"
#include "content/look/Look.h"
#include "engine/app/GLRenderer.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Camera.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace engine;
namespace look = content::look;

// Drives a kart round a circle, the way a round keeps every kart moving.
class Circler : public Component {
public:
    float angle = 0.0f, radius = 15.0f, speed = 0.5f, groundY = 1.0f;
    void Update() override {
        angle += speed * Time::deltaTime();
        Vector3 p{std::cos(angle) * radius, groundY, std::sin(angle) * radius};
        transform().SetPositionAndRotation(p, Quaternion::LookRotation({-std::sin(angle), 0, std::cos(angle)}));
    }
};

struct Scene {
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<World> world;
};

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Builds the arena, 8 karts and the camera; false with the reason when no GL window opens.
bool Build(Scene& s, bool island, std::string& error) {
    Platform::Reset();
    Platform::SetPrefs(std::make_shared<testsupport::MemoryKeyValueStore>());
    WindowSettings ws;
    ws.vsync = false;
    ws.visible = false;  // frames are drawn and read back, never looked at
    s.window = GameWindow::Open(ws, error);
    if (!s.window) return false;
    s.renderer = GLRenderer::Create({}, error);
    if (!s.renderer) return false;
    s.renderer->SetViewport(1280, 720);
    s.world = std::make_unique<World>();
    RenderWorld::Get().SetBackend(s.renderer.get());

    if (island) {
        look::DressIsland(GameObject::Create("Island"), {});
    } else {
        look::DressCyber(GameObject::Create("Cyber"), {});
    }
    const uint32_t paints[8] = {0xe53935, 0x1e88e5, 0x43a047, 0xfdd835, 0x8e24aa, 0xfb8c00, 0x00acc1, 0x6d4c41};
    GameObject* first = nullptr;
    for (int i = 0; i < 8; ++i) {
        GameObject& kart = GameObject::Create("Kart" + std::to_string(i));
        auto& c = kart.AddComponent<Circler>();
        c.angle = i * 0.785f;
        c.radius = 10.0f + (i % 3) * 4.0f;
        c.groundY = island ? 1.0f : 0.0f;
        look::KartParts parts = look::BuildKartModel(kart.transform(), {Color::FromRgb(paints[i]), Color::white(), i});
        look::BuildDriver(*parts.characterPos, {});
        look::MakeBoostFlame(*parts.boostPosL).Play();
        look::MakeBoostFlame(*parts.boostPosR).Play();
        if (!first) first = &kart;
    }
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    look::SetUpFollowCamera(cam).SetTargets(&first->transform(), &first->transform());
    return true;
}

void Frames(benchmark::State& state, bool island) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (DISPLAY is not set)");
        return;
    }
    Scene s;
    std::string error;
    if (!Build(s, island, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) s.world->Frame(1.0f / 60.0f);  // warm up: uploads, text, particles
    s.renderer->Finish();
    long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        s.world->Frame(1.0f / 60.0f);
        s.window->Swap();
        s.renderer->Finish();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(frames, 1)));
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
    state.counters["triangles"] = s.renderer->stats().triangles;
    s.world.reset();
    s.renderer.reset();
    Platform::Reset();
}

void BM_IslandFrame8Karts(benchmark::State& state) { Frames(state, true); }
void BM_CyberFrame8Karts(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_IslandFrame8Karts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CyberFrame8Karts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Window, GL context, fonts and shaders, the island with 8 karts, and the first frame shown.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (DISPLAY is not set)");
        return;
    }
    for (auto _ : state) {
        Scene s;
        std::string error;
        if (!Build(s, true, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        s.world->Frame(1.0f / 60.0f);
        s.window->Swap();
        s.renderer->Finish();
        s.world.reset();
        s.renderer.reset();
    }
    Platform::Reset();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
