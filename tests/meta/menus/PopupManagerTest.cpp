/*
 * Checks how the popup manager uses a popup type's number as an index into its list, and which
 * misses are silent and which are logged. The tests build the manager in a fresh world, fill its
 * public list by hand and count the opens. Tests in which an object goes away step the world
 * before they look at the result.
 */
#include "meta/menus/PopupManager.h"

#include <gmock/gmock.h>

#include "tests/support/TestDoubles.h"

namespace {

using moorgame::Popup;
using moorgame::PopupManager;
using moorgame::PopupType;

class CountingPopup : public Popup {
public:
    void OpenPopup() override { ++opened; }
    int opened = 0;
};

class PopupManagerTest : public testsupport::WorldFixture {
protected:
    PopupManager& Make() { return engine::GameObject::Create("Popups").AddComponent<PopupManager>(); }
};

TEST_F(PopupManagerTest, OpensOnlyConfiguredEntries) {
    PopupManager& manager = Make();
    engine::LogCapture log;
    manager.OpenPopup(PopupType::Energy);  // an empty list opens nothing, quietly
    EXPECT_TRUE(log.Entries().empty());

    auto& energy = engine::GameObject::Create("Energy").AddComponent<CountingPopup>();
    // Energy's index must be 2, 3 or 4 here: it fits this list of five and lies outside the list
    // of two below.
    manager.popups.resize(5);
    manager.popups[static_cast<int>(PopupType::Energy)] = &energy;
    manager.OpenPopup(PopupType::Energy);
    manager.OpenPopup(PopupType::Currency);  // an empty entry: not in this game yet
    EXPECT_EQ(energy.opened, 1);
    EXPECT_TRUE(log.Entries().empty());

    manager.popups.resize(2);
    manager.OpenPopup(PopupType::Energy);  // beyond the list: a configuration error
    // A negative number must be turned down before it is used as an index. With the call above
    // that makes two log entries.
    manager.OpenPopup(static_cast<PopupType>(-1));
    EXPECT_EQ(energy.opened, 1);
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(PopupManagerTest, APopupDestroyedElsewhereIsSkipped) {
    PopupManager& manager = Make();
    auto& obj = engine::GameObject::Create("Currency");
    manager.popups.resize(5);
    manager.popups[static_cast<int>(PopupType::Currency)] = &obj.AddComponent<CountingPopup>();
    engine::Destroy(obj);
    Step();
    manager.OpenPopup(PopupType::Currency);  // the handle reads as empty: nothing to open
    EXPECT_FALSE(manager.popups[static_cast<int>(PopupType::Currency)]);
}

TEST_F(PopupManagerTest, ALaterCopyDestroysItself) {
    PopupManager& first = Make();
    // The returned reference is dropped on purpose, as this copy is gone after the step.
    Make();
    Step();
    EXPECT_EQ(PopupManager::Instance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<PopupManager>().size(), 1u);
}

}  // namespace
