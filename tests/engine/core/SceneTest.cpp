// Scene switching, survivors, and events.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Checks that scene loads wait for the end of the frame, that marked objects survive them, and
// that event subscriptions follow the lifetime of their tokens. Each of the two scenes builds one
// object carrying this marker, whose static counter shows how many were torn down. The event tests
// need no world.
struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testsupport::WorldFixture {
protected:
    SceneTest() {
        // The counter is static and would otherwise carry over from the previous test.
        Marker::destroyed = 0;
        // A scene's position in this list is its build index: First is 0 and Second is 1.
        world->SetBuildList({
            {"First", [](Scene&) { GameObject::Create("first").AddComponent<Marker>(); }},
            {"Second", [](Scene&) { GameObject::Create("second").AddComponent<Marker>(); }},
        });
    }
};

TEST_F(SceneTest, SwitchHappensAtEndOfFrameAndKeepsSurvivors) {
    ASSERT_TRUE(world->LoadSceneNow(0));
    GameObject& keeper = GameObject::Create("keeper");
    GameObject::Create("keeperChild", &keeper.transform());
    // Only the root is marked; its child has to survive along with it.
    DontDestroyOnLoad(keeper);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

    SceneManager::LoadScene("Second");
    EXPECT_NE(GameObject::Find("first"), nullptr) << "the switch waits for the end of the frame";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keeperChild"), nullptr);
    // Only First's marker has gone: the keeper carries none, and Second's object is still alive.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, AsyncLoadCompletesAfterTheBuildAndUnknownScenesAreRefused) {
    world->LoadSceneNow(0);
    bool done = false;
    auto op = SceneManager::LoadSceneAsync(1);
    op->OnCompleted([&] {
        done = true;
        EXPECT_NE(GameObject::Find("second"), nullptr);
    });
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(op->isDone());

    LogCapture log;
    // The list has two entries, so index 7 is as unknown as the name below. Each refusal logs one
    // entry and leaves the current scene in place.
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(EventTest, DestroyedSubscriberIsNeverCalled) {
    Event<int> e;
    int a = 0, b = 0;
    Subscription sa = e.Subscribe([&](int v) { a += v; });
    {
        Subscription sb = e.Subscribe([&](int v) { b += v; });
        e.Raise(1);
    }  // sb gone
    e.Raise(1);
    // Both handlers saw the first raise; destroying sb unsubscribed its handler before the second.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(EventTest, HandlersRemovedDuringARaiseStopAndAddedOnesWait) {
    Event<> e;
    int late = 0;
    Subscription victim, added;
    // Subscribed before victim so that it runs first and can remove victim within the same raise.
    // The captures are by reference, so it sees the token assigned later.
    Subscription first = e.Subscribe([&] {
        victim.Reset();
        // The check keeps later raises from replacing the added handler with a new one.
        if (!added.Active()) added = e.Subscribe([&] { ++late; });
    });
    victim = e.Subscribe([] { FAIL() << "removed during the raise"; });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset();
}

}  // namespace
