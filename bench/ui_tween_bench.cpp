// Cost of one frame with 500 running tweens and a 300-element UI tree that is walked for drawing
// and hit by a pointer ray each frame, and the heap allocations such a frame makes once warm
// (targets: under 0.2 ms, none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace engine;

// A canvas with 300 elements under it: 20 panels (each with a canvas group), and under each
// panel 14 more (images, texts, and buttons with labels).
std::vector<RectTransform*> BuildTree() {
    std::vector<RectTransform*> elements;
    Canvas& canvas = UIFactory::CreateCanvas("Hud");
    elements.push_back(canvas.GetComponent<RectTransform>());
    for (int p = 0; p < 20; ++p) {
        Image& panel = UIFactory::CreateImage("Panel" + std::to_string(p), canvas.transform(), {200, 120},
                                              {-540.0f + 57.0f * p, 0});
        panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.9f;
        elements.push_back(panel.rectTransform());
        for (int i = 0; i < 5; ++i) {
            elements.push_back(
                UIFactory::CreateImage("Icon", panel.transform(), {20, 20}, {-80.0f + 40 * i, 30})
                    .rectTransform());
        }
        for (int i = 0; i < 3; ++i) {
            elements.push_back(UIFactory::CreateText("Label", panel.transform(), "x" + std::to_string(i),
                                                     {60, 20}, {-60.0f + 60 * i, 0})
                                   .rectTransform());
        }
        for (int i = 0; i < 3; ++i) {
            Button& b =
                UIFactory::CreateButton("Button", panel.transform(), "Go", {50, 24}, {-60.0f + 60 * i, -35});
            elements.push_back(b.GetComponent<RectTransform>());
            elements.push_back(b.GetComponentsInChildren<Text>()[0]->rectTransform());
        }
    }
    return elements;
}

void BM_FrameWith500TweensAnd300Elements(benchmark::State& state) {
    Platform::Reset();
    Platform::SetPrefs(std::make_shared<testsupport::MemoryKeyValueStore>());
    World world;
    std::vector<RectTransform*> elements = BuildTree();

    // 500 endless tweens of every kind over the tree, and a few looping sequences among them.
    int made = 0;
    for (size_t i = 0; made < 480; ++i) {
        RectTransform& rt = *elements[1 + i % (elements.size() - 1)];
        float d = 0.3f + 0.01f * static_cast<float>(i % 50);
        switch (i % 4) {
            case 0:
                Tweens::Scale(rt.transform(), 1.2f, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::AnchorMoveY(rt, 10.0f, d).SetRelative().SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                if (auto* g = rt.GetComponent<Graphic>())
                    Tweens::Fade(*g, 0.3f, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 3:
                Tweens::Size(rt, rt.sizeDelta + Vector2{4, 4}, d)
                    .SetEase(Ease::OutBack)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
        }
        made = TweenManager::Get().activeCount();
    }
    for (int s = 0; made < 500; ++s) {
        RectTransform& rt = *elements[1 + static_cast<size_t>(s) * 13 % (elements.size() - 1)];
        Sequence seq = Tweens::NewSequence().SetLoops(-1);
        seq.Append(Tweens::LocalRotate(rt.transform(), {0, 0, 15}, 0.2f))
            .Append(Tweens::LocalRotate(rt.transform(), {0, 0, 0}, 0.2f))
            .AppendCallback([] {});
        made = TweenManager::Get().activeCount();
    }

    std::vector<UIDrawItem> items;
    items.reserve(512);
    auto frame = [&](int i) {
        world.Frame(1.0f / 90.0f);
        items.clear();
        EventSystem::CollectDrawList(items);
        benchmark::DoNotOptimize(EventSystem::RaycastTopmost({static_cast<float>(100 + i % 1000), 360.0f}));
    };
    for (int i = 0; i < 200; ++i) frame(i);  // warm up

    long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) frame(static_cast<int>(frames++));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    state.counters["tweens"] = TweenManager::Get().activeCount();
    state.counters["elements"] = static_cast<double>(elements.size() - 1);  // the canvas aside
    state.counters["draw_items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_FrameWith500TweensAnd300Elements)->Unit(benchmark::kMicrosecond);

// A fade started anew every frame (the HUD's boost indicator is told to fade out each frame
// while the fuel is empty): finished slots are reused, so once warm this allocates nothing.
void BM_FadeStartedEveryFrame(benchmark::State& state) {
    Platform::Reset();
    Platform::SetPrefs(std::make_shared<testsupport::MemoryKeyValueStore>());
    World world;
    Canvas& canvas = UIFactory::CreateCanvas("Hud");
    Image& indicator = UIFactory::CreateImage("BoostActive", canvas.transform());
    auto frame = [&] {
        Tweens::Fade(indicator, 0.0f, 0.2f);
        world.Frame(1.0f / 90.0f);
    };
    for (int i = 0; i < 200; ++i) frame();

    long before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    state.counters["tweens"] = TweenManager::Get().activeCount();
}
BENCHMARK(BM_FadeStartedEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
