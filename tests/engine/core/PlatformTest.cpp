// Native messages and the device id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Exercises message delivery to named objects and the stored device id. Messages are queued by
// Send and handed out during the next frame to the receiver on the object of that name; this
// receiver records each one and answers "Echo" with another message to itself, which shows how
// sending during delivery behaves.
struct Receiver : Component, NativeMessageReceiver {
    std::vector<std::pair<std::string, std::string>> got;
    void OnNativeMessage(std::string_view handler, const std::string& payload) override {
        got.emplace_back(handler, payload);
        if (handler == "Echo") NativeMessages::Send("VanteloSDK", "Echoed", payload);
    }
};

using PlatformTest = testsupport::WorldFixture;

TEST_F(PlatformTest, NativeMessagesArriveAtTheNextFrameOnTheNamedObject) {
    Receiver& r = GameObject::Create("VanteloSDK").AddComponent<Receiver>();
    NativeMessages::Send("VanteloSDK", "Echo", "{\"a\":1}");
    // Send only queues; the receiver must not be called from inside it.
    EXPECT_TRUE(r.got.empty());
    Step();
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].second, "{\"a\":1}");
    Step();  // a message sent while delivering waits for the next frame
    ASSERT_EQ(r.got.size(), 2u);
    EXPECT_EQ(r.got[1].first, "Echoed");

    LogCapture log;
    NativeMessages::Send("Nobody", "X", "");
    Step();
    EXPECT_TRUE(log.ContainsSubstring("no object named Nobody"));
}

TEST(DeviceIdTest, GeneratedOnceAndKept) {
    auto dir = std::filesystem::temp_directory_path() / "bm-device-id-test";
    // The directory name is fixed, so an earlier run may have left an id behind. The first call
    // must also cope with the directory being absent.
    std::filesystem::remove_all(dir);
    std::string a = LoadOrCreateDeviceId(dir.string());
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(LoadOrCreateDeviceId(dir.string()), a);
    std::ofstream(dir / "device-id") << "garbage\n";
    // Stored text that does not have the form of an id must not be handed back.
    EXPECT_NE(LoadOrCreateDeviceId(dir.string()), "garbage");
    std::filesystem::remove_all(dir);
}

}  // namespace
