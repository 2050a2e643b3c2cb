#pragma once
// The SDK's scene component: carries the SDK settings, starts the SDK, samples the frame rate, and
// receives every message the native component sends to the object named "VanteloSDK".
//
// Design decisions
// - Vantelo::Instance() is the one implementation object of the process (created on first use);
//   game code reaches the SDK through it and through its callback objects.
// - Incoming messages are dispatched by handler name through one table (HandlerNames() lists it);
//   an unknown handler is logged and dropped.
// - MonoInstance() logs the missing-object error and returns null instead of throwing; the
//   operations that need the component return early on null.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "sdk/core/VanteloAndroidImplementation.h"
#include "sdk/core/VanteloTypes.h"

namespace VanteloSDK::Base::SDK {

class Vantelo : public engine::Component, public engine::NativeMessageReceiver {
public:
    static constexpr const char* ObjectName = "VanteloSDK";
    static constexpr const char* MissingObjectMessage = "Could not find a gameobject in the scene named \"VanteloSDK\".";

    // ---- settings (the defaults the component is created with) ----
    bool initializeOnAwake = true;
    bool dontDestroyOnLoad = true;
    bool VanteloLoggingEnabled = true;
    bool COPPAEnabled = false;
    bool ageGateEnabledAndroid = false;
    bool ageGateEnabledIOS = false;
    bool ageGateEnabledWeb = false;
    bool ShouldBlock = false;
    int MinimumAgeRequirement = 12;
    bool useAgeGateInGameScreen = false;
    PrefabOrientation AgeGatePrefabOrientation = PrefabOrientation::Landscape;
    engine::Template ageGateLandscape;
    engine::Template ageGatePortrait;
    bool checkPrivacyPolicyAndroid = true;
    bool checkPrivacyPolicyIOS = true;
    bool checkPrivacyPolicyWeb = true;
    bool usePrivacyPolicyInGameScreen = false;
    PrefabOrientation PrivacyPolicyPrefabOrientation = PrefabOrientation::Landscape;
    engine::Template privacyPolicyLandscape;
    engine::Template privacyPolicyPortrait;
    enumAndroidStore AndroidStore = enumAndroidStore::GooglePlay;
    std::string CustomPackageName;
    std::string CustomBundleId;  // not used on Android

    // ---- frame-rate state ----
    std::vector<double> calculatedFPSList;
    float updateRateSeconds = 4.0f;
    int frameCount = 0;
    float dt = 0.0f;  // seconds
    float fps = 0.0f;

    // ---- statics ----
    static Implementations::VanteloAndroidImplementation& Instance();
    // The component, looked up by type when not cached; null (after logging MissingObjectMessage)
    // when the scene has none.
    static Vantelo* MonoInstance();
    // The component without the error line, for the "when the component exists" checks.
    static Vantelo* FindMonoInstance();
    static bool CheckAgeGate();
    static bool CheckPrivacyPolicy();
    static inline bool UseAgeGateInGameScreen = false;
    static inline bool UsePrivacyPolicyInGameScreen = false;
    // Drops the implementation object and the statics (tests start each case afresh).
    static void ResetForTests();

    // ---- operations ----
    void Initialize(const Implementations::StringMap* externalIds = nullptr);
    void StartSDK(const Implementations::StringMap* externalIds);
    void InvokeAgeGateStatus();
    void InvokePrivacyPolicyStatus();
    // The scheduled report: the mean of the samples, rounded to one decimal, to the native side.
    void RecordFPSValue();

    // ---- incoming messages ----
    void OnNativeMessage(std::string_view handler, const std::string& payload) override;
    // Every handler name the component answers to, in table order.
    static const std::vector<std::string_view>& HandlerNames();
    // The push-notification reward of "OnResponseReceived".
    void OnResponseReceived(const std::string& payload);

    // ---- component callbacks ----
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ptr<Vantelo>& monoInstance();
};

}  // namespace VanteloSDK::Base::SDK
