// Tween timing, easing, sequences, kill and complete, stepped frame by frame in a headless world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

class TweenTest : public testsupport::WorldFixture {
protected:
    ~TweenTest() override { Time::SetTimeScale(1.0f); }
    void Frames(int n) { Step(n, kDt); }
    CanvasGroup& Group(float alpha = 0.0f) {
        CanvasGroup& g = GameObject::Create("Group").AddComponent<CanvasGroup>();
        g.alpha = alpha;
        return g;
    }
    std::vector<std::string> log;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
    } cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1.0f - std::cos(Mathf::PI / 4)},
        {Ease::OutSine, std::sin(Mathf::PI / 4)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InOutBack, 0.5f},
        {Ease::OutExpo, 1.0f - 1.0f / 32.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f) << static_cast<int>(c.ease);
    }
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, -2.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 3.0f), 1.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, std::nanf("")), 0.0f) << e;
    }
    // OutBack swings past the end before settling; the default ease is a plain out-quad.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

TEST_F(TweenTest, FadeRunsForItsDurationAfterItsDelayAndLandsExactly) {
    CanvasGroup& g = Group(0.2f);
    int completed = 0;
    Tween t =
        Tweens::Fade(g, 1.0f, 0.4f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] { ++completed; });
    EXPECT_NEAR(t.Duration(), 0.4f, 1e-6f);
    g.alpha = 0.6f;  // changed before the delay ends: the fade starts from here
    Frames(2);
    EXPECT_FLOAT_EQ(g.alpha, 0.6f);
    Frames(2);  // 0.2 s into the fade, halfway
    EXPECT_NEAR(g.alpha, 0.8f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(g.alpha, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(3);
    EXPECT_EQ(completed, 1);
    t.Kill(true);  // an old handle is inert
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TargetsOfEveryKindReachTheirEndValues) {
    GameObject& go = GameObject::Create("Thing");
    Transform& tr = go.transform();
    RectTransform& rt = go.AddComponent<RectTransform>();
    Image& img = go.AddComponent<Image>();
    img.SetFillAmount(0.0f);
    tr.SetLocalEulerAngles({0, 0, 350});

    Tweens::Scale(tr, 2.0f, 0.3f);
    Tweens::Move(tr, {1, 2, 3}, 0.3f);
    Tweens::LocalRotate(tr, {0, 0, 10}, 0.3f);  // the short way: through 0, not back through 180
    Tweens::AnchorMoveY(rt, 50.0f, 0.3f).SetRelative();
    Tweens::Size(rt, {10, 20}, 0.3f);
    rt.anchorMin = {0, 0};  // stretched across a 1280-unit-wide screen
    rt.anchorMax = {1, 0};
    Tweens::Width(rt, 300.0f, 0.3f);  // runs after the size tween, so its width wins
    Tweens::Fill(img, 0.75f, 0.3f);
    Tweens::Tint(img, {1, 0, 0, 0.5f}, 0.3f);
    float value = 0.0f;
    Tweens::Value(5.0f, 9.0f, 0.3f, [&](float v) { value = v; });
    rt.anchoredPosition = {7, 10};

    Frames(1);
    float z = tr.localEulerAngles().z;
    EXPECT_TRUE(z > 350.0f || z < 10.0f) << z;
    Frames(2);
    EXPECT_EQ(tr.localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(tr.position(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(tr.localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{7, 60}));
    EXPECT_NEAR(rt.size().x, 300.0f, 1e-3f);
    EXPECT_EQ(rt.sizeDelta.y, 20.0f);
    EXPECT_EQ(img.fillAmount(), 0.75f);
    EXPECT_EQ(img.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    CanvasGroup& scaled = Group();
    CanvasGroup& unscaled = Group();
    Tweens::Fade(scaled, 1.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::Fade(unscaled, 1.0f, 0.2f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_EQ(scaled.alpha, 0.0f);
    EXPECT_NEAR(unscaled.alpha, 0.5f, 1e-4f);
    Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_NEAR(scaled.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(unscaled.alpha, 1.0f);
}

TEST_F(TweenTest, SequencePlaysAppendedJoinedAndInsertedItemsOnTime) {
    CanvasGroup& a = Group();
    CanvasGroup& b = Group();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(a, 1.0f, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::Fade(b, 0.5f, 0.4f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("after joined: a=" + std::to_string(a.alpha)); })
        .AppendInterval(0.2f)
        .Append(Tweens::Fade(a, 0.0f, 0.2f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, [&] { log.push_back("inserted"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_NEAR(s.Duration(), 0.8f, 1e-5f);
    EXPECT_EQ(TweenManager::Get().activeCount(), 1);  // the children play inside it

    Frames(1);
    EXPECT_NEAR(a.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(b.alpha, 0.125f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted"}));
    Frames(3);  // 0.4: the join ends; the callback comes after the longer of the two
    EXPECT_EQ(b.alpha, 0.5f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "after joined: a=1.000000");
    Frames(2);  // 0.6: the interval is over, the last fade starts from where a is
    EXPECT_EQ(a.alpha, 1.0f);
    Frames(1);
    EXPECT_NEAR(a.alpha, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(a.alpha, 0.0f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, OneLongFrameRunsASequenceThroughInOrder) {
    CanvasGroup& a = Group();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(a, 1.0f, 0.1f))
        .AppendCallback([&] { log.push_back("mid " + std::to_string(a.alpha)); })
        .Append(Tweens::Fade(a, 0.25f, 0.1f))
        .OnComplete([&] { log.push_back("end " + std::to_string(a.alpha)); });
    Step(1, 0.05f);
    Step(1, 0.2f);  // crosses every item at once
    EXPECT_EQ(log, (std::vector<std::string>{"mid 1.000000", "end 0.250000"}));
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject& go = GameObject::Create("Popup");
    CanvasGroup& g = go.AddComponent<CanvasGroup>();
    g.alpha = 0.0f;
    Transform& tr = go.transform();
    CanvasGroup& other = Group();
    int completions = 0;
    auto count = [&] { ++completions; };

    Tweens::Fade(g, 1.0f, 1.0f).OnComplete(count);
    Tweens::Fade(other, 1.0f, 1.0f).OnComplete(count);
    Frames(1);
    float mid = g.alpha;
    EXPECT_TRUE(Tweens::IsTweening(g));
    EXPECT_EQ(Tweens::Kill(g), 1);  // stays where it is, no completion
    Frames(2);
    EXPECT_EQ(g.alpha, mid);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tweens::IsTweening(g));

    Tweens::Scale(tr, 3.0f, 1.0f).OnComplete(count);
    Tweens::Fade(g, 0.5f, 1.0f).SetDelay(0.5f).OnComplete(count);
    Sequence s = Tweens::NewSequence().SetTarget(go);
    s.Append(Tweens::Fade(g, 0.0f, 1.0f)).OnComplete(count);
    // By its object: every tween on its components and the sequence it is set on.
    EXPECT_EQ(Tweens::Complete(go), 3);
    EXPECT_EQ(tr.localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(g.alpha, 0.0f);  // the sequence completed last
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(Tweens::IsTweening(other));

    // The object's transform stands for the object too (a gauge's fill is finished through it).
    Image& fill = go.AddComponent<Image>();
    Tweens::Fill(fill, 0.0f, 1.0f);
    EXPECT_EQ(Tweens::Complete(tr), 1);
    EXPECT_EQ(fill.fillAmount(), 0.0f);

    // A sequence holding a tween on the target is found through it.
    Sequence s2 = Tweens::NewSequence();
    s2.Append(Tweens::Fade(g, 1.0f, 1.0f));
    EXPECT_EQ(Tweens::Kill(g), 1);
    EXPECT_FALSE(s2.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 1);
    Frames(1);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    GameObject& go = GameObject::Create("Dying");
    CanvasGroup& g = go.AddComponent<CanvasGroup>();
    CanvasGroup& survivor = Group();
    int completions = 0;
    Tweens::Fade(g, 0.0f, 0.5f).OnComplete([&] { ++completions; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(g, 0.5f, 0.2f)).Append(Tweens::Fade(survivor, 1.0f, 0.2f)).OnComplete([&] {
        ++completions;
    });
    Frames(1);
    Destroy(go);
    Frames(10);                 // would crash on a stale write
    EXPECT_EQ(completions, 1);  // only the sequence, whose other child lives
    EXPECT_EQ(survivor.alpha, 1.0f);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);

    // Calls whose tween is linked to a dead object never run.
    GameObject& owner = GameObject::Create("Owner");
    bool called = false;
    Tweens::Delay(0.2f, [&] { called = true; }).SetTarget(owner);
    Destroy(owner);
    Frames(5);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, LoopsFromAndRelative) {
    CanvasGroup& yoyo = Group();
    CanvasGroup& forever = Group();
    int loopsDone = 0;
    Tweens::Fade(yoyo, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++loopsDone;
    });
    Tween f = Tweens::Fade(forever, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(3);  // 0.3 s: yoyo halfway back
    EXPECT_NEAR(yoyo.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(forever.alpha, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(yoyo.alpha, 0.0f);
    EXPECT_EQ(loopsDone, 1);
    Frames(20);
    EXPECT_TRUE(f.IsActive());
    f.Complete();
    EXPECT_EQ(forever.alpha, 1.0f);

    GameObject& go = GameObject::Create("Mover");
    go.transform().SetPosition({1, 0, 0});
    Tweens::MoveX(go.transform(), 2.0f, 0.2f).SetRelative();
    Tweens::Scale(go.transform(), 1.0f, 0.2f).From(Vector3{0, 0, 0}).SetDelay(0.1f);
    EXPECT_EQ(go.transform().localScale(), (Vector3{0, 0, 0}));  // shown at once, not after the delay
    Frames(3);
    EXPECT_EQ(go.transform().position().x, 3.0f);
    EXPECT_EQ(go.transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, SequenceLoopsRestartFromTheStartValues) {
    CanvasGroup& g = Group();
    int calls = 0;
    Sequence s = Tweens::NewSequence().SetLoops(3);
    s.Append(Tweens::Fade(g, 1.0f, 0.2f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    Frames(3);  // 0.3: second loop, halfway
    EXPECT_NEAR(g.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(g.alpha, 1.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweensMadeByCallbacksAndLateJoinsBehave) {
    CanvasGroup& g = Group();
    Tween first = Tweens::Fade(g, 1.0f, 0.1f);
    first.OnComplete([&] { Tweens::Fade(g, 0.0f, 0.1f).SetEase(Ease::Linear); });
    Frames(1);
    EXPECT_EQ(g.alpha, 1.0f);  // the follow-up moves from the next frame
    Frames(1);
    EXPECT_EQ(g.alpha, 0.0f);

    // A tween that is already running cannot be taken into a sequence.
    Tween running = Tweens::Fade(g, 1.0f, 1.0f);
    Frames(1);
    LogCapture capture;
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(capture.Contains("A tween can join a sequence only before either has started."));
    EXPECT_EQ(s.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive());

    // Paused tweens hold still.
    running.Pause();
    float held = g.alpha;
    Frames(3);
    EXPECT_EQ(g.alpha, held);
    running.Play();
    Frames(1);
    EXPECT_GT(g.alpha, held);
}

}  // namespace
