/*
 * Starts the SDK from the settings on a scene component, samples the frame rate, and routes native
 * messages to callback objects. Awake caches the component, then Initialize sends the plugin
 * identity and StartSDK picks exactly one of three routes: age gate, privacy policy check or
 * direct init. Messages enter through OnNativeMessage, which looks the name up in a map built from
 * one static table and runs the matching entry against the shared implementation object. Update
 * collects frame-rate samples in a list that RecordFPSValue averages, reports and empties. The
 * implementation object and the cached component live in function-local statics, which
 * ResetForTests clears.
 */
#include "sdk/core/Vantelo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/json/JSONObject.h"

namespace VanteloSDK::Base::SDK {

using Implementations::VanteloAndroidImplementation;

namespace {

// Returns the owning pointer by reference rather than the object, so that Instance() can fill the
// slot and ResetForTests() can empty it. The slot starts out null.
std::unique_ptr<VanteloAndroidImplementation>& InstanceSlot() {
    static std::unique_ptr<VanteloAndroidImplementation> instance;
    return instance;
}

// Rounds to one decimal, halves to even.
double RoundOneDecimal(double value) { return std::nearbyint(value * 10.0) / 10.0; }

using Handler = void (*)(VanteloAndroidImplementation&, Vantelo&, const std::string&);
using HandlerTable = std::vector<std::pair<std::string_view, Handler>>;

// One entry per incoming message; the payload goes to the named operation of a callback object.
const HandlerTable& Handlers() {
    using I = VanteloAndroidImplementation;
    using P = const std::string&;
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // type Handler. The names are views of string literals, so they stay valid for the whole
    // process. Entries with an unnamed P parameter ignore the payload, and "OnResponseReceived" is
    // the one entry that goes to the component instead of a callback object. Table order is
    // visible outside through HandlerNames().
    static const HandlerTable table = {
        {"InitializationCompleted", [](I& i, Vantelo&, P p) { i.initializationCallbacks.fireInitializationCompleted(p); }},
        {"UserIdChangeRequest", [](I& i, Vantelo&, P p) { i.initializationCallbacks.fireUserIdChangeRequest(p); }},
        {"UserIdChangeCompleted", [](I& i, Vantelo&, P) { i.initializationCallbacks.fireUserIdChangeCompleted(); }},
        {"GameVersionStatus", [](I& i, Vantelo&, P p) { i.initializationCallbacks.fireGameVersionStatus(p); }},
        {"AdsInitialized", [](I& i, Vantelo&, P) { i.advertisementCallbacks.fireAdsInitialized(); }},
        {"AdStart", [](I& i, Vantelo&, P p) { i.advertisementCallbacks.fireAdStart(p); }},
        {"AdAvailable", [](I& i, Vantelo&, P p) { i.advertisementCallbacks.fireAdAvailable(p); }},
        {"AdNotAvailable", [](I& i, Vantelo&, P p) { i.advertisementCallbacks.fireAdNotAvailable(p); }},
        {"AdFinished", [](I& i, Vantelo&, P p) { i.advertisementCallbacks.fireAdFinished(p); }},
        {"OpenParentalGate", [](I& i, Vantelo&, P) { i.advertisementCallbacks.fireOpenParentalGate(); }},
        {"OnResponseReceived", [](I&, Vantelo& v, P p) { v.OnResponseReceived(p); }},
        {"ConfigUpdated", [](I& i, Vantelo&, P) { i.configCallbacks.fireConfigUpdated(); }},
        {"ConfigError", [](I& i, Vantelo&, P p) { i.configCallbacks.fireConfigError(p); }},
        {"FirebaseRemoteConfigUpdated", [](I& i, Vantelo&, P) { i.configCallbacks.fireFirebaseRemoteConfigUpdated(); }},
        {"VanteloGameDataAvailable", [](I& i, Vantelo&, P p) { i.gameDataCallbacks.fireVanteloGameDataAvailable(p); }},
        {"VanteloGameDataError", [](I& i, Vantelo&, P p) { i.gameDataCallbacks.fireVanteloGameDataError(p); }},
        {"MissionConfigurationAvailable",
         [](I& i, Vantelo&, P p) { i.missionsCallbacks.fireMissionConfigurationAvailable(p); }},
        {"MissionConfigurationNotAvailable",
         [](I& i, Vantelo&, P) { i.missionsCallbacks.fireMissionConfigurationNotAvailable(); }},
        {"MissionConfigurationError", [](I& i, Vantelo&, P p) { i.missionsCallbacks.fireMissionConfigurationError(p); }},
        {"PlayerDataUpdated", [](I& i, Vantelo&, P p) { i.userDataCallbacks.firePlayerDataUpdated(p); }},
        {"PlayerDataNewUniqueItem", [](I& i, Vantelo&, P p) { i.userDataCallbacks.firePlayerDataNewUniqueItem(p); }},
        {"PlayerDataEmptyGacha", [](I& i, Vantelo&, P) { i.userDataCallbacks.firePlayerDataEmptyGacha(); }},
        {"GameStateUpdated", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireGameStateUpdated(p); }},
        {"OtherUsersGameStateLoaded", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireOtherUsersGameStateLoaded(p); }},
        {"MissionDataUpdated", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireMissionDataUpdated(p); }},
        {"UserDataMergeConflict", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireUserDataMergeConflict(p); }},
        {"UserDataMergeSuccessful", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireUserDataMergeSuccessful(p); }},
        {"UserDataMergeFailed", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireUserDataMergeFailed(p); }},
        {"UserDataHandleMerge", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireUserDataHandleMerge(p); }},
        {"UserDataSyncError", [](I& i, Vantelo&, P) { i.userDataCallbacks.fireUserDataSyncError(); }},
        {"UserDataLockError", [](I& i, Vantelo&, P) { i.userDataCallbacks.fireUserDataLockError(); }},
        {"UserDataError", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireUserDataError(p); }},
        {"UserDataAvailable", [](I& i, Vantelo&, P p) { i.userDataCallbacks.fireUserDataAvailable(p); }},
        {"SplashScreenOpen", [](I& i, Vantelo&, P) { i.splashScreenCallbacks.fireSplashScreenOpen(); }},
        {"SplashScreenAvailable", [](I& i, Vantelo&, P p) { i.splashScreenCallbacks.fireSplashScreenAvailable(p); }},
        {"SplashScreenNotAvailable", [](I& i, Vantelo&, P) { i.splashScreenCallbacks.fireSplashScreenNotAvailable(); }},
        {"SplashScreenClosed", [](I& i, Vantelo&, P) { i.splashScreenCallbacks.fireSplashScreenClosed(); }},
        {"SplashScreenOpenShop", [](I& i, Vantelo&, P) { i.splashScreenCallbacks.fireSplashScreenOpenShop(); }},
        {"SplashScreenData", [](I& i, Vantelo&, P p) { i.splashScreenCallbacks.fireSplashScreenData(p); }},
        {"SplashScreenError", [](I& i, Vantelo&, P p) { i.splashScreenCallbacks.fireSplashScreenError(p); }},
        {"DailyBonusOpen", [](I& i, Vantelo&, P) { i.dailyBonusCallbacks.fireDailyBonusOpen(); }},
        {"DailyBonusAvailable", [](I& i, Vantelo&, P p) { i.dailyBonusCallbacks.fireDailyBonusAvailable(p); }},
        {"DailyBonusNotAvailable", [](I& i, Vantelo&, P) { i.dailyBonusCallbacks.fireDailyBonusNotAvailable(); }},
        {"DailyBonusClosed", [](I& i, Vantelo&, P) { i.dailyBonusCallbacks.fireDailyBonusClosed(); }},
        {"DailyBonusReward", [](I& i, Vantelo&, P p) { i.dailyBonusCallbacks.fireDailyBonusReward(p); }},
        {"DailyBonusError", [](I& i, Vantelo&, P p) { i.dailyBonusCallbacks.fireDailyBonusError(p); }},
        {"DeepLinkReceived", [](I& i, Vantelo&, P p) { i.deepLinkCallbacks.fireDeepLinkReceived(p); }},
        {"RewardTokenReceived", [](I& i, Vantelo&, P p) { i.deepLinkCallbacks.fireRewardTokenReceived(p); }},
        {"RewardTokenClaimed", [](I& i, Vantelo&, P p) { i.deepLinkCallbacks.fireRewardTokenClaimed(p); }},
        {"RewardTokenClaimFailed", [](I& i, Vantelo&, P p) { i.deepLinkCallbacks.fireRewardTokenClaimFailed(p); }},
        {"ImageLoadSuccess", [](I& i, Vantelo&, P p) { i.imageLoadingCallbacks.fireImageLoadSuccess(p); }},
        {"ImageLoadFailed", [](I& i, Vantelo&, P p) { i.imageLoadingCallbacks.fireImageLoadFailed(p); }},
        {"ImagePreloadingCompleted", [](I& i, Vantelo&, P) { i.imageLoadingCallbacks.fireImagePreloadingCompleted(); }},
        {"ServerTimeRequestSuccess", [](I& i, Vantelo&, P p) { i.serverTimeCallbacks.fireServerTimeRequestSuccess(p); }},
        {"ServerTimeRequestFailed", [](I& i, Vantelo&, P p) { i.serverTimeCallbacks.fireServerTimeRequestFailed(p); }},
        {"LoginSuccessful", [](I& i, Vantelo&, P p) { i.socialLoginCallbacks.fireLoginSuccessful(p); }},
        {"LoginFailed", [](I& i, Vantelo&, P p) { i.socialLoginCallbacks.fireLoginFailed(p); }},
        {"RequestLogin", [](I& i, Vantelo&, P) { i.socialLoginCallbacks.fireRequestLogin(); }},
        {"LogoutSuccessful", [](I& i, Vantelo&, P) { i.socialLoginCallbacks.fireLogoutSuccessful(); }},
        {"LogoutFailed", [](I& i, Vantelo&, P p) { i.socialLoginCallbacks.fireLogoutFailed(p); }},
        {"AuthenticationError", [](I& i, Vantelo&, P p) { i.socialLoginCallbacks.fireAuthenticationError(p); }},
        {"AgeGateStatus", [](I& i, Vantelo&, P p) { i.ageGateCallbacks.fireAgeGateStatus(p); }},
        {"PrivacyPolicyStatus", [](I& i, Vantelo&, P p) { i.privacyPolicyCallbacks.firePrivacyPolicyStatus(p); }},
        {"PromotionsAvailable", [](I& i, Vantelo&, P p) { i.promotionsCallbacks.firePromotionsAvailable(p); }},
        {"PromotionsNotAvailable", [](I& i, Vantelo&, P) { i.promotionsCallbacks.firePromotionsNotAvailable(); }},
        {"PromotionAmountBought", [](I& i, Vantelo&, P p) { i.promotionsCallbacks.firePromotionAmountBought(p); }},
        {"TieredEventsAvailable", [](I& i, Vantelo&, P) { i.tieredEventsCallbacks.fireTieredEventsAvailable(); }},
        {"TieredEventsNotAvailable", [](I& i, Vantelo&, P) { i.tieredEventsCallbacks.fireTieredEventsNotAvailable(); }},
        {"TieredEventUpdated", [](I& i, Vantelo&, P p) { i.tieredEventsCallbacks.fireTieredEventUpdated(p); }},
        {"TieredEventProgressOpen", [](I& i, Vantelo&, P) { i.tieredEventsCallbacks.fireTieredEventProgressOpen(); }},
        {"TieredEventProgressClosed",
         [](I& i, Vantelo&, P) { i.tieredEventsCallbacks.fireTieredEventProgressClosed(); }},
        {"TieredEventsError", [](I& i, Vantelo&, P p) { i.tieredEventsCallbacks.fireTieredEventsError(p); }},
        {"AssetBundlesAvailable", [](I& i, Vantelo&, P p) { i.assetBundlesCallbacks.fireAssetBundlesAvailable(p); }},
        {"AssetBundlesNotAvailable", [](I& i, Vantelo&, P) { i.assetBundlesCallbacks.fireAssetBundlesNotAvailable(); }},
        {"LocalizationAvailable", [](I& i, Vantelo&, P p) { i.localizationCallbacks.fireLocalizationAvailable(p); }},
        {"LocalizationNotAvailable", [](I& i, Vantelo&, P) { i.localizationCallbacks.fireLocalizationNotAvailable(); }},
        {"LocalizationError", [](I& i, Vantelo&, P p) { i.localizationCallbacks.fireLocalizationError(p); }},
        {"PermissionResponse", [](I& i, Vantelo&, P p) { i.firePermissionResponse(p); }},
    };
    return table;
}

}  // namespace

// ---- statics ----------------------------------------------------------------------------------

VanteloAndroidImplementation& Vantelo::Instance() {
    auto& slot = InstanceSlot();
    // Creation happens here on first use and again on the first use after ResetForTests().
    // References obtained before such a reset no longer point to a live object.
    if (!slot) slot = std::make_unique<VanteloAndroidImplementation>();
    return *slot;
}

// Holds the cached component in a function-local static. Awake and FindMonoInstance fill it,
// OnDestroy and ResetForTests clear it, and a null get() counts as not cached.
engine::Ptr<Vantelo>& Vantelo::monoInstance() {
    static engine::Ptr<Vantelo> cached;
    return cached;
}

// Tries the cache first, then the object's name, then the component's type. The name lookup comes
// before the type search because StartSDK gives the component's object that name.
Vantelo* Vantelo::FindMonoInstance() {
    if (Vantelo* cached = monoInstance().get()) return cached;
    // Without a current world there is no scene to search, so the answer is null and the cache is
    // left alone.
    if (!engine::World::HasCurrent()) return nullptr;
    Vantelo* found = nullptr;
    if (engine::GameObject* object = engine::GameObject::Find(ObjectName)) found = object->GetComponent<Vantelo>();
    // Covers both an object that does not carry the expected name and a named object that lacks
    // this component.
    if (!found) found = engine::FindObjectOfType<Vantelo>();
    // A failed search stores null, which reads as not cached, so the next call searches again and
    // can find a component added in the meantime.
    monoInstance() = found;
    return found;
}

// Same lookup as FindMonoInstance(), but a missing component is logged on each call. Use the quiet
// variant where absence is a normal case.
Vantelo* Vantelo::MonoInstance() {
    Vantelo* found = FindMonoInstance();
    if (!found) engine::Log::Error(MissingObjectMessage);
    return found;
}

// A missing component counts as a disabled age gate: the error is logged and the answer is false.
bool Vantelo::CheckAgeGate() {
    Vantelo* component = MonoInstance();
    return component && component->ageGateEnabledAndroid;
}

// Reads the component's current setting, not a copy made at start-up. ShowPrivacyPolicySettings
// uses it as its first guard, so a missing component also stops that screen.
bool Vantelo::CheckPrivacyPolicy() {
    Vantelo* component = MonoInstance();
    return component && component->checkPrivacyPolicyAndroid;
}

// Destroys the implementation object together with the callback objects it holds, so handlers
// registered on them have to be registered again on the next Instance().
void Vantelo::ResetForTests() {
    InstanceSlot().reset();
    monoInstance().reset();
    UseAgeGateInGameScreen = false;
    UsePrivacyPolicyInGameScreen = false;
}

// ---- start-up -----------------------------------------------------------------------------------

void Vantelo::Awake() {
    // Must come before Initialize: VanteloInit looks for the component in order to register the
    // device. With the cache set it finds this one directly, although StartSDK renames the object
    // only at its end.
    monoInstance() = this;
    if (dontDestroyOnLoad && !engine::Application::isQuitting()) engine::DontDestroyOnLoad(gameObject());
    if (initializeOnAwake) Initialize(nullptr);
    // Scheduled even when initializeOnAwake is false. RecordFPSValue goes through Instance(), so a
    // report can create the implementation object before Initialize has run.
    InvokeRepeating(&Vantelo::RecordFPSValue, 10.0f, 10.0f);
}

// Clears the cache only if it still refers to this component. When a second component has run
// Awake since, destroying the older one must not drop the newer entry.
void Vantelo::OnDestroy() {
    if (monoInstance().get() == this) monoInstance().reset();
}

// Sends the plugin identity and the optional package name before StartSDK, so that both calls are
// made ahead of the init or consent call. externalIds may be null.
void Vantelo::Initialize(const Implementations::StringMap* externalIds) {
    auto& sdk = Instance();
    sdk.SetPluginInformation(Implementations::VanteloImplementationBase::PluginName,
                             Implementations::VanteloImplementationBase::PluginVersion);
    // An empty name means no override, and then no bundle id call is made at all.
    if (!CustomPackageName.empty()) sdk.SetCustomBundleId(CustomPackageName);
    StartSDK(externalIds);
}

// Chooses the first native start call from the component's settings. The age gate wins over the
// privacy check when both are enabled; with the default settings the age gate is off and the
// privacy check is on, so CheckPrivacyPolicy() is the call made.
void Vantelo::StartSDK(const Implementations::StringMap* externalIds) {
    auto& sdk = Instance();
    // The two in-game screen settings are copied into statics because ShowPrivacyPolicySettings
    // reads the static and not the component. Changing the component's field after this point does
    // not alter the static.
    UseAgeGateInGameScreen = useAgeGateInGameScreen;
    UsePrivacyPolicyInGameScreen = usePrivacyPolicyInGameScreen;
    // Keeps a copy because the two consent routes below do not pass the ids on. A null pointer
    // leaves ids stored earlier in place.
    if (externalIds) sdk.ExternalIds = *externalIds;
    if (ageGateEnabledAndroid) {
        if (useAgeGateInGameScreen) {
            sdk.CheckAgeGateInGame(ShouldBlock, MinimumAgeRequirement);
        } else {
            sdk.CheckAgeGate(ShouldBlock, MinimumAgeRequirement);
        }
    } else if (checkPrivacyPolicyAndroid) {
        if (usePrivacyPolicyInGameScreen) {
            sdk.CheckPrivacyPolicyInGame();
        } else {
            sdk.CheckPrivacyPolicy();
        }
    } else {
        // Reached only when both consent checks are off, hence false for withPrivacyPolicy. This
        // is the one route that calls VanteloInit directly from here.
        sdk.VanteloInit(false, COPPAEnabled, externalIds);
    }
    // Native messages are addressed to an object of this name, and FindMonoInstance searches for
    // it too, so whatever name the scene gave the object is replaced.
    gameObject().name = ObjectName;
}

// Builds the age gate result from saved preferences and feeds it through OnNativeMessage, so
// in-game results reach the same callback as native ones. With a saved 1 and "16+", the payload
// has passed true, age "16+" and checkPrivacyPolicy true.
void Vantelo::InvokeAgeGateStatus() {
    // The flag is stored as an integer and any nonzero value counts as passed. Without a
    // preference store the result is false, and the age below falls back to "0-12".
    const bool passed = engine::Platform::hasPrefs() && engine::Prefs::GetInt("inGameAgeGatePassed", 0) != 0;
    const std::string age =
        engine::Platform::hasPrefs() ? engine::Prefs::GetString("inGameAgeGateAge", "0-12") : "0-12";
    Json::JSONObject status(Json::JSONObject::Type::OBJECT);
    status.AddField("passed", passed);
    status.AddField("age", std::string_view(age));
    // An exact text comparison: only the bracket spelled "16+" asks for the privacy policy check,
    // so the fallback "0-12" gives false.
    status.AddField("checkPrivacyPolicy", age == "16+");
    OnNativeMessage("AgeGateStatus", status.Print());
}

void Vantelo::InvokePrivacyPolicyStatus() { OnNativeMessage("PrivacyPolicyStatus", "true"); }

// ---- frame rate -----------------------------------------------------------------------------------

void Vantelo::Update() {
    frameCount += 1;
    dt += engine::Time::unscaledDeltaTime();
    // Despite its name, updateRateSeconds is used as samples per second: the default 4.0 gives a
    // period of 1 / 4 = 0.25 seconds. Unscaled time is summed above, so pausing or slowing the
    // game clock does not distort the measurement.
    const double period = 1.0 / static_cast<double>(updateRateSeconds);
    if (period < dt) {
        fps = static_cast<float>(frameCount) / dt;
        // Carries the time beyond the period into the next window. If 0.27 seconds had gathered,
        // 0.02 remain, while the frame count restarts at zero.
        dt = static_cast<float>(dt - period);
        frameCount = 0;
        calculatedFPSList.push_back(RoundOneDecimal(fps));
    }
}

void Vantelo::RecordFPSValue() {
    // No sample in the period (the mean of nothing is not a number): nothing is reported.
    if (calculatedFPSList.empty()) return;
    // The 0.0 start value makes the sum a double. Samples of 59.9, 60.0 and 60.4 add up to 180.3,
    // and the reported mean is 60.1.
    const double sum = std::accumulate(calculatedFPSList.begin(), calculatedFPSList.end(), 0.0);
    const double mean = sum / static_cast<double>(calculatedFPSList.size());
    Instance().RecordFPSValue(RoundOneDecimal(mean));
    // Emptying the list makes the next report cover only new samples and keeps the list from
    // growing for the whole session.
    calculatedFPSList.clear();
}

// ---- incoming messages ----------------------------------------------------------------------------

void Vantelo::OnNativeMessage(std::string_view handler, const std::string& payload) {
    // Built once, on the first message, so later messages cost one hash lookup instead of a walk
    // through the table. The keys are views into the static table's names. emplace keeps the first
    // entry if a name were ever listed twice.
    static const std::unordered_map<std::string_view, Handler> byName = [] {
        std::unordered_map<std::string_view, Handler> map;
        for (const auto& [name, fn] : Handlers()) map.emplace(name, fn);
        return map;
    }();
    // The match is exact and case-sensitive, so a new message needs its table entry spelled just
    // as the sender spells it.
    auto it = byName.find(handler);
    if (it == byName.end()) {
        engine::Log::Warning("SDK message " + std::string(handler) + " dropped: no such handler");
        return;
    }
    // Instance() creates the implementation object if this message arrives before anything else
    // has used it.
    it->second(Instance(), *this, payload);
}

// Derived from the dispatch table, so a handler added there appears here without a second list to
// maintain.
const std::vector<std::string_view>& Vantelo::HandlerNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& entry : Handlers()) list.push_back(entry.first);
        return list;
    }();
    return names;
}

// Handles generic responses, of which only the notification reward has an effect here. The payload
// is parsed twice: first for its name alone, then as the full reward type once the name matches. A
// payload that fails either parse is dropped without a log line.
void Vantelo::OnResponseReceived(const std::string& payload) {
    auto response = Json::JsonHelper::getObjectFromJson<Callbacks::VanteloResponse>(payload);
    if (!response) return;
    std::string name = response->name;
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // plain char can produce for bytes outside ASCII.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), isSpace));
    // base() of the reverse iterator is the position just after the last non-space character. A
    // name made only of spaces is already empty here, and erasing an empty range is harmless.
    name.erase(std::find_if_not(name.rbegin(), name.rend(), isSpace).base(), name.end());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The comparison follows trimming and lowercasing, so " NotificationReward " matches. Other
    // names end here without further parsing.
    if (name != "notificationreward") return;
    auto reward = Json::JsonHelper::getObjectFromJson<Callbacks::PushNotificationRewardResponse>(payload);
    if (reward) Instance().advertisementCallbacks.fireOnRewardEvent(*reward);
}

}  // namespace VanteloSDK::Base::SDK
