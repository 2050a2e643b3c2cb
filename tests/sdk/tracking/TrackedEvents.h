#pragma once
// A headless world whose scene carries the SDK component (not started, so it calls nothing on
// its own) over a recording native bridge; sent() lists the tracked events as the native side
// receives them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/core/Vantelo.h"
#include "tests/sdk/core/RecordingBridge.h"
#include "tests/support/TestDoubles.h"

namespace trackingtest {

class TrackedEvents : public testsupport::WorldFixture {
protected:
    TrackedEvents() {
        VanteloSDK::Base::SDK::Vantelo::ResetForTests();
        bridge = std::make_shared<sdktest::RecordingBridge>();
        engine::Platform::SetNativeBridge(bridge);
    }
    ~TrackedEvents() override {
        world.reset();
        VanteloSDK::Base::SDK::Vantelo::ResetForTests();
    }
    void AddSdkComponent() {
        world->BeginBuild();
        auto& sdk = engine::GameObject::Create(VanteloSDK::Base::SDK::Vantelo::ObjectName)
                        .AddComponent<VanteloSDK::Base::SDK::Vantelo>();
        sdk.initializeOnAwake = false;
        world->EndBuild();
    }
    // Every "trackEvent" call so far.
    std::vector<std::string> sent() const {
        std::vector<std::string> events;
        for (const std::string& call : bridge->calls) {
            if (std::string_view(call).starts_with("trackEvent(")) events.push_back(call);
        }
        return events;
    }

    std::shared_ptr<sdktest::RecordingBridge> bridge;
};

}  // namespace trackingtest
