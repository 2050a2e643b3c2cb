// Frame order and object lifecycle in a headless world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Checks the order of component callbacks and what creation, activation and destruction do to
// objects and handles. Recorder components append "label.Callback" to this shared log, and tests
// drain it with Take between frames, so each expectation covers only what happened since the last
// drain. Objects are often made between BeginBuild and EndBuild, which holds back Awake until
// their fields are set; Step then runs frames. Further components probe template instantiation,
// quitting and destruction from inside OnDestroy.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    // Read at the moment of each callback, so an entry logged before the label is set starts with
    // a bare dot, as in ".Awake".
    std::string label;
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

Recorder& MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(label, parent);
    // Inside a build the label is set before Awake; outside, Awake runs in AddComponent, so
    // tests that care build inside BeginBuild/EndBuild.
    Recorder& r = go.AddComponent<Recorder>();
    r.label = label;
    return r;
}

// Spawns another object from its Start.
class Spawner : public Component {
public:
    void Start() override {
        g_log.push_back("spawner.Start");
        // Start runs outside a build, so the child needs its own; otherwise it would wake
        // unlabelled and log ".Awake" instead of "child.Awake".
        World::Current().BeginBuild();
        MakeRecorder("child");
        World::Current().EndBuild();
    }
};

class LifecycleTest : public testsupport::WorldFixture {
protected:
    // The log is global and still holds whatever the previous test left in it.
    LifecycleTest() { g_log.clear(); }
    std::vector<std::string> Take() {
        auto out = g_log;
        g_log.clear();
        return out;
    }
};

TEST_F(LifecycleTest, WakeOnCreationStartInCreationOrderThenFrameOrder) {
    world->BeginBuild();
    MakeRecorder("a");
    MakeRecorder("b");
    world->EndBuild();
    // Each object gets both Awake and OnEnable before the next one wakes, and Start waits for the
    // first frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    Time::SetFixedDeltaTime(1.0f / 90.0f);  // exactly one physics step per frame
    Step();
    // Each phase finishes for all objects before the next begins, so both Starts precede the first
    // FixedUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                                "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedInStartStartInTheSameFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    Step();
    auto log = Take();
    // A missing entry yields log.size() and so compares as later than every entry found, which is
    // why the presence of child.Start is asserted first.
    auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    ASSERT_NE(at("child.Start"), static_cast<long>(log.size()));
    EXPECT_LT(at("spawner.Start"), at("child.Awake"));
    EXPECT_LT(at("child.Start"), at("child.Update"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesGoNull) {
    world->BeginBuild();
    Recorder& parent = MakeRecorder("p");
    Recorder& child = MakeRecorder("c", &parent.transform());
    world->EndBuild();
    Step();
    // Drops the creation and first-frame entries so that the log below holds only the frame of the
    // destruction.
    Take();
    Ptr<Recorder> hp(parent), hc(child);
    Ptr<GameObject> hgo(&parent.gameObject());

    Destroy(parent.gameObject());
    EXPECT_TRUE(hp) << "destruction waits for the end of the frame";
    Destroy(parent.gameObject());  // twice is harmless
    Step();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hgo);
    auto log = Take();
    // Updates still ran this frame, then every OnDisable before any OnDestroy.
    std::vector<std::string> tail(log.end() - 4, log.end());
    // Within each pass the parent comes before its child.
    EXPECT_EQ(tail, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    Destroy(hp.get());  // null is harmless
    Step();
}

TEST_F(LifecycleTest, ReusedSlotNeverResolvesAnOldHandle) {
    GameObject& a = GameObject::Create("a");
    Ptr<GameObject> old(&a);
    // Takes effect at once, without a Step, so the slot can be free before b is created.
    DestroyImmediate(&a);
    GameObject& b = GameObject::Create("b");  // likely takes the freed slot
    // Should b land in the same slot, a handle that remembered the slot alone would now resolve to
    // b.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ptr<GameObject>(&b));
}

TEST_F(LifecycleTest, DelayedDestroyAndComponentDestroy) {
    Recorder& r = MakeRecorder("r");
    Recorder& extra = r.gameObject().AddComponent<Recorder>();
    extra.label = "extra";
    Ptr<Recorder> hr(r), he(extra);
    // Destroying a component leaves its object and its sibling component alone, while the next
    // line schedules the whole object for half a second later.
    Destroy(extra);
    Destroy(r.gameObject(), 0.5f);
    Step();
    EXPECT_FALSE(he);
    EXPECT_TRUE(hr);
    EXPECT_EQ(r.GetComponent<Recorder>(), &r);
    // The Step above already used up one frame of the delay, so this carries time past its end.
    StepSeconds(0.5f);
    EXPECT_FALSE(hr);
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallbacksAndWakeOnFirstActivation) {
    world->BeginBuild();
    Recorder& r = MakeRecorder("r");
    // Switched off before EndBuild, so Awake has not run yet and stays pending until the first
    // activation.
    r.gameObject().SetActive(false);
    world->EndBuild();
    Step(3);
    EXPECT_TRUE(Take().empty());
    r.gameObject().SetActive(true);
    // No Step in between: SetActive itself runs the callbacks. Awake comes only with this first
    // activation.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    r.gameObject().SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_FALSE(r.isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    world->BeginBuild();
    Recorder& r = MakeRecorder("r");
    r.SetEnabled(false);
    world->EndBuild();
    Step();
    // Being disabled holds back OnEnable, Start and the updates, but not Awake.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
    r.SetEnabled(true);
    Step();
    auto log = Take();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "r.OnEnable");
    EXPECT_EQ(log[1], "r.Start");
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
    GameObject& p = GameObject::Create("p");
    GameObject& c = GameObject::Create("c", &p.transform());
    p.SetActive(false);
    // activeSelf is the object's own flag; only activeInHierarchy takes the parent into account,
    // so detaching the child makes it active again.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}

// A template's builder sets fields; Awake sees them and the final pose.
class Probe : public Component {
public:
    int value = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default value 0.
    int seenInAwake = -1;
    Vector3 posInAwake;
    void Awake() override {
        seenInAwake = value;
        posInAwake = transform().position();
    }
};

TEST_F(LifecycleTest, InstantiateWakesAfterTheBuilderAndPlacement) {
    Template tmpl = [] () -> GameObject& {
        GameObject& root = GameObject::Create("probe");
        // The value is assigned after AddComponent returns, so Awake sees 7 only if waking is put
        // off until the builder is done.
        root.AddComponent<Probe>().value = 7;
        return root;
    };
    GameObject& parent = GameObject::Create("holder");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& inst = Instantiate(tmpl, {1, 2, 3}, Quaternion::identity(), &parent.transform());
    Probe* p = inst.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->seenInAwake, 7);
    // The given position is in world space even with a parent; taken as local it would come out as
    // {11, 2, 3} under the holder at x = 10.
    EXPECT_EQ(p->posInAwake, (Vector3{1, 2, 3}));
    EXPECT_EQ(inst.transform().parent(), &parent.transform());
}

TEST_F(LifecycleTest, FindsByTypeTagAndName) {
    GameObject& a = GameObject::Create("Alpha");
    a.tag = "Player";
    a.AddComponent<Probe>();
    GameObject& b = GameObject::Create("Beta", &a.transform());
    b.AddComponent<Probe>();
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.AddComponent<Probe>();
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Alpha"), &a);
    EXPECT_EQ(GameObject::Find("Alpha/Beta"), &b);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &a);
    // Alpha and Beta count, the inactive Hidden does not; passing true includes it and gives
    // three.
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 3u);
    // The search includes the object itself: one Probe on Alpha and one on Beta.
    EXPECT_EQ(a.GetComponentsInChildren<Probe>().size(), 2u);
    b.SetActive(false);
    EXPECT_EQ(a.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST_F(LifecycleTest, ApplicationQuitReachesEveryLiveComponent) {
    struct Quitter : Component {
        int* count;
        void OnApplicationQuit() override { ++*count; }
    };
    int count = 0;
    GameObject::Create("a").AddComponent<Quitter>().count = &count;
    GameObject::Create("b").AddComponent<Quitter>().count = &count;
    Application::Quit();
    Application::Quit();
    // One call per component: the second Quit must not notify again, which would make it 4.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(world->quitRequested());
}

}  // namespace

namespace {

// Destroys its sibling at once from OnDestroy, and spawns a child while being destroyed.
class Meddler : public Component {
public:
    GameObject* sibling = nullptr;
    // Runs while the parent's destruction is under way, so it both removes an object already due
    // to go and adds a child to one that is going.
    void OnDestroy() override {
        if (sibling) DestroyImmediate(sibling);
        GameObject::Create("late", &transform());
    }
};

TEST_F(LifecycleTest, DestroyingFromOnDestroyIsSafe) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    a.AddComponent<Meddler>().sibling = &b;
    Ptr<GameObject> hb(&b);
    Destroy(root);
    Step();
    EXPECT_FALSE(hb);
    // Gives anything created during the first teardown another frame in which to disappear.
    Step();
    EXPECT_EQ(GameObject::Find("late"), nullptr);
    // Find skips inactive objects, so the scene's own count also has to reach zero.
    EXPECT_EQ(world->activeScene().objects().size(), 0u);
}

}  // namespace
