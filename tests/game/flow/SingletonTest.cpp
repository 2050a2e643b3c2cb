// The scene-wide manager base: registration, its log lines, and lookups across scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/flow/Singleton.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace moorgame {
// A manager in the game's namespace, so its full name reads as the game's managers' do.
class ProbeManager : public Singleton<ProbeManager> {
public:
    static inline std::vector<std::string> hooks;
    std::string label;

protected:
    void OnAwake() override { hooks.push_back("awake " + gameObject().name); }
    void BeforeOnDestroy() override { hooks.push_back("destroy " + gameObject().name); }
};
class OtherManager : public Singleton<OtherManager> {};
}  // namespace moorgame

namespace {

using moorgame::ProbeManager;

class SingletonTest : public testsupport::WorldFixture {
protected:
    SingletonTest() {
        ProbeManager::hooks.clear();
        world->SetBuildList({
            {"A", [](Scene&) { GameObject::Create("managerA").AddComponent<ProbeManager>(); }},
            {"B", [](Scene&) { GameObject::Create("managerB").AddComponent<ProbeManager>(); }},
            {"Empty", [](Scene&) {}},
        });
    }
};

TEST_F(SingletonTest, FirstToWakeIsRegisteredAndASecondDoesNotDisturbIt) {
    LogCapture log;
    ProbeManager& first = GameObject::Create("first").AddComponent<ProbeManager>();
    ProbeManager& second = GameObject::Create("second").AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), &first);
    EXPECT_EQ(log.Count("[Singleton] Assigned instance for moorgame.ProbeManager."), 1);
    // The second still runs its wake hook, and is not destroyed.
    EXPECT_EQ(ProbeManager::hooks, (std::vector<std::string>{"awake first", "awake second"}));

    Destroy(second.gameObject());
    Step();
    EXPECT_EQ(ProbeManager::Instance(), &first);
    EXPECT_FALSE(log.Contains("[Singleton] Cleared instance for moorgame.ProbeManager."));
    EXPECT_EQ(ProbeManager::hooks.back(), "destroy second");

    Destroy(first.gameObject());
    Step();
    EXPECT_TRUE(log.Contains("[Singleton] Cleared instance for moorgame.ProbeManager."));
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    // Each type keeps its own registration.
    EXPECT_EQ(moorgame::OtherManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AfterASceneUnloadTheNextScenesManagerIsFound) {
    ASSERT_TRUE(world->LoadSceneNow(0));
    ProbeManager* a = ProbeManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name, "managerA");
    SceneManager::LoadScene(1);
    Step();
    ProbeManager* b = ProbeManager::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject().name, "managerB");
    SceneManager::LoadScene(2);
    Step();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AccessorFindsAnUnregisteredInstanceAndStopsSearchingWhenQuitting) {
    // Woken while another was registered, so not registered itself.
    ProbeManager& old = GameObject::Create("old").AddComponent<ProbeManager>();
    ProbeManager& spare = GameObject::Create("spare").AddComponent<ProbeManager>();
    DestroyImmediate(&old.gameObject());
    LogCapture log;
    EXPECT_EQ(ProbeManager::Instance(), &spare);
    EXPECT_TRUE(log.Contains("[Singleton] Assigned instance for moorgame.ProbeManager."));

    // Once quitting, a registered manager is still given out, but nothing is searched for.
    auto& registered = GameObject::Create("other1").AddComponent<moorgame::OtherManager>();
    GameObject::Create("other2").AddComponent<moorgame::OtherManager>();
    DestroyImmediate(&registered.gameObject());
    Application::Quit();
    EXPECT_TRUE(ProbeManager::applicationIsQuitting());
    EXPECT_EQ(ProbeManager::Instance(), &spare);
    EXPECT_EQ(moorgame::OtherManager::Instance(), nullptr);
}

}  // namespace
