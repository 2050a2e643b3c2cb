/*
 * Carries out the parts of the SDK object that need no platform code: consent screens, the stored
 * privacy number, image loading, the daily-bonus choice and crash reports. The consent and
 * daily-bonus helper methods first look up the Vantelo component and return quietly when it is
 * missing. Other methods shape their input and end in a pure virtual operation that the platform
 * class supplies. An uncaught exception travels from the terminate handler through HandleException
 * and HandleLog to RecordCustomException, which needs RegisterFabricExceptionHandlers to have run
 * earlier.
 */
#include "sdk/core/VanteloImplementationBase.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "sdk/core/Vantelo.h"

namespace VanteloSDK::Base::Implementations {

using SDK::Vantelo;

namespace {

constexpr const char* kAgeGatePassedKey = "inGameAgeGatePassed";
constexpr const char* kPrivacyStatusKey = "inGamePrivacyPolicyStatus";
// The lambda takes unsigned char because std::isspace is undefined for negative values, which
// bytes of non-ASCII text can be. The empty test comes first in both loops, as front() and back()
// need at least one character.
std::string Trim(std::string_view text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Without a preferences store the result is 0, which both callers read as "not answered yet" and
// so go on to the screen.
int StoredInt(const char* key) { return engine::Platform::hasPrefs() ? engine::Prefs::GetInt(key, 0) : 0; }

// A function-local static, returned by reference, so that registration can write the slot and the
// terminate handler can read it.
std::terminate_handler& PreviousTerminateHandler() {
    static std::terminate_handler previous = nullptr;
    return previous;
}

// A terminate handler must not return, so std::abort() ends it when there is no previous handler
// or that one comes back. Recording goes first because the previous handler usually ends the
// process. Without an active exception nothing is recorded.
[[noreturn]] void ReportUnhandledException() {
    if (std::exception_ptr current = std::current_exception()) Vantelo::Instance().HandleException(current);
    if (std::terminate_handler previous = PreviousTerminateHandler()) previous();
    std::abort();
}

}  // namespace

// The callback objects receive *this while it is still under construction. They may keep the
// reference, but must not call a native operation from their constructors, since those are still
// pure virtual at this point.
VanteloImplementationBase::VanteloImplementationBase()
    : assetBundlesCallbacks(*this),
      configCallbacks(*this),
      dailyBonusCallbacks(*this),
      gameDataCallbacks(*this),
      missionsCallbacks(*this),
      ageGateCallbacks(*this),
      privacyPolicyCallbacks(*this),
      promotionsCallbacks(*this),
      userDataCallbacks(*this),
      GameDataObject(std::make_unique<Helpers::GameData::VanteloGameDataHelper>()),
      PlayerDataObject(std::make_unique<Helpers::PlayerData::PlayerDataHelper>()),
      MissionsConfigurationObject(std::make_unique<Helpers::Missions::MissionsConfigurationHelper>()),
      MissionDataObject(std::make_unique<Helpers::Missions::MissionDataHelper>()),
      PromotionsObject(std::make_unique<Helpers::GameData::PromotionsHelper>()),
      AssetBundlesObject(std::make_unique<Helpers::AssetBundles::AssetBundlesHelper>()) {
    Helpers::DataNative::SetCurrent(this);  // the data holders send their requests through us
    Helpers::ServicesNative::SetCurrent(this);  // and so do the other services
}

VanteloImplementationBase::~VanteloImplementationBase() {
    // Clears just its own registration; an object that registered later stays current.
    if (Helpers::DataNative::Current() == this) Helpers::DataNative::SetCurrent(nullptr);
    if (Helpers::ServicesNative::Current() == this) Helpers::ServicesNative::SetCurrent(nullptr);
}

// ---- in-game consent screens ------------------------------------------------------------------

void VanteloImplementationBase::CheckAgeGateInGame(bool shouldBlock_, int requiredAge_) {
    // Stored before the early returns, so the latest request is kept even when no screen appears.
    shouldBlock = shouldBlock_;
    requiredAge = requiredAge_;
    Vantelo* component = Vantelo::MonoInstance();
    if (!component) return;
    if (StoredInt(kAgeGatePassedKey) != 0) {
        component->Invoke(&Vantelo::InvokeAgeGateStatus, 0.1f);
        return;
    }
    const engine::Template& screen = component->AgeGatePrefabOrientation == SDK::PrefabOrientation::Portrait
                                         ? component->ageGatePortrait
                                         : component->ageGateLandscape;
    if (!screen) return;  // the consent screens are not part of this build yet
    engine::GameObject& object = engine::Instantiate(screen);
    object.SetActive(true);
    if (showAgeGate) showAgeGate(object, shouldBlock, requiredAge);
}

void VanteloImplementationBase::CheckPrivacyPolicyInGame() {
    Vantelo* component = Vantelo::MonoInstance();
    if (!component) return;
    // A non-zero status of whatever value skips the screen. The stored answer is then reported
    // through Invoke with a 0.1 delay instead of a direct call here.
    if (StoredInt(kPrivacyStatusKey) != 0) {
        component->Invoke(&Vantelo::InvokePrivacyPolicyStatus, 0.1f);
        return;
    }
    const engine::Template& screen = component->PrivacyPolicyPrefabOrientation == SDK::PrefabOrientation::Portrait
                                         ? component->privacyPolicyPortrait
                                         : component->privacyPolicyLandscape;
    if (!screen) return;
    engine::GameObject& object = engine::Instantiate(screen);
    object.SetActive(true);
    // The object is already active when the hook gets it. The test is needed because calling an
    // empty std::function throws.
    if (showPrivacyMainScreen) showPrivacyMainScreen(object, 0);
}

// ---- privacy value and tracking ---------------------------------------------------------------

void VanteloImplementationBase::SetGDPRSettings(bool withPersonalisedAds, bool withPersonalisedContent) {
    // Ads take bit 1 and content bit 0, so GetGDPRSettings can mask them apart again.
    SavePrivValue((withPersonalisedAds ? 2 : 0) + (withPersonalisedContent ? 1 : 0));
}

std::map<std::string, bool> VanteloImplementationBase::GetGDPRSettings() {
    const int priv = GetPrivValue();
    // The range test matters for -1, whose bits are all set: without it an unset value would read
    // as consent to both. A stored 2 gives ads true and content false.
    const bool known = priv >= 1 && priv <= 3;
    return {{"withPersonalisedAds", known && (priv & 2) != 0}, {"withPersonalisedContent", known && (priv & 1) != 0}};
}

void VanteloImplementationBase::TrackPrivacyPolicyChanged(bool withPersonalisedAds, bool withPersonalisedContent,
                                                          const std::string& location, bool fromStartScreen) {
    Json::ObjectDictionary parameters{{"personalizedAds", withPersonalisedAds},
                                      {"personalizedContents", withPersonalisedContent},
                                      {"location", location}};
    // The key is left out otherwise, not sent as false. The dictionary is a local, so its pointer
    // is good just for the call below.
    if (fromStartScreen) parameters.Add("acceptGDPR", true);
    SendCustomEventInternal("privacyChanged", &parameters);
}

// ---- services -----------------------------------------------------------------------------------

bool VanteloImplementationBase::LoadImage(const std::string& localPath) {
    if (!imageLoader) {
        engine::Log::Warning("SDK image " + localPath + " not loaded: no image loader");
        return false;
    }
    std::shared_ptr<engine::Sprite> image = imageLoader(localPath);
    if (!image) return false;
    imageLoadingCallbacks.fireImageLoaded(image, localPath);
    return true;
}

FirebaseRemoteConfig VanteloImplementationBase::GetFirebaseRemoteConfig() { return FirebaseRemoteConfig(); }

void VanteloImplementationBase::ShowDailyBonus() {
    using Helpers::DailyBonuses::DailyBonusHelper;
    // The null test has to come before the read of Type. No bonus, or one of another type, falls
    // through to the native screen.
    if (DailyBonusHelper::DailyBonus && DailyBonusHelper::DailyBonus->Type == DailyBonusHelper::kAssetBundleType) {
        DailyBonusHelper::ShowDailyBonus();  // the in-game screen
        return;
    }
    ShowDailyBonusNative();
}

void VanteloImplementationBase::firePermissionResponse(const std::string& message) {
    if (auto response = Json::JsonHelper::getObjectFromJson<SDK::PermissionResponse>(message)) {
        OnPermissionResponse.Raise(*response);
    }
}

// ---- crash reporting ----------------------------------------------------------------------------

void VanteloImplementationBase::RegisterFabricExceptionHandlers() {
    // The privacy path runs this on every acceptance; one handler is enough.
    if (_crashHandlersRegistered) return;
    _crashHandlersRegistered = true;
    // std::set_terminate returns the handler it replaces. Run twice, it would return
    // ReportUnhandledException itself, which would then call itself without end.
    PreviousTerminateHandler() = std::set_terminate(ReportUnhandledException);
}

void VanteloImplementationBase::HandleException(std::exception_ptr exception) {
    // std::rethrow_exception is undefined for a null pointer.
    if (!exception) return;
    std::string message = "Unknown exception";
    try {
        // Rethrowing is the way to reach the object behind an exception_ptr. Something thrown that
        // is not a std::exception keeps the default message.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    HandleLog(message, "", SDK::LogType::Exception);
}

void VanteloImplementationBase::HandleLog(const std::string& message, const std::string& stackTrace,
                                          SDK::LogType type) {
    if (type != SDK::LogType::Exception) return;
    auto [name, reason] = GetMessageParts(message);
    RecordCustomException(name, reason, stackTrace);
}

std::pair<std::string, std::string> VanteloImplementationBase::GetMessageParts(const std::string& message) {
    // Splitting at the first colon keeps later ones in the reason: "IOError: open: denied" gives
    // "IOError" and "open: denied". A colon at the end gives an empty reason.
    const size_t colon = message.find(':');
    if (colon == std::string::npos) return {"Exception", message};
    return {Trim(std::string_view(message).substr(0, colon)), Trim(std::string_view(message).substr(colon + 1))};
}

// ---- CallbackHost -------------------------------------------------------------------------------

bool VanteloImplementationBase::CheckPrivacyPolicySetting() const { return Vantelo::CheckPrivacyPolicy(); }
bool VanteloImplementationBase::UsePrivacyPolicyInGameScreen() const { return Vantelo::UsePrivacyPolicyInGameScreen; }
bool VanteloImplementationBase::COPPAEnabled() const {
    Vantelo* component = Vantelo::MonoInstance();
    // A missing component counts as COPPA off.
    return component && component->COPPAEnabled;
}
bool VanteloImplementationBase::HasVanteloComponent() const { return Vantelo::FindMonoInstance() != nullptr; }

void VanteloImplementationBase::AddDailyBonusHelper() {
    if (DailyBonusHelper) return;  // a repeated announcement keeps the component it has
    Vantelo* component = Vantelo::MonoInstance();
    if (!component) return;
    // The type is written with its namespace because the member of the same name hides it here.
    DailyBonusHelper = &component->gameObject().AddComponent<Helpers::DailyBonuses::DailyBonusHelper>();
}

void VanteloImplementationBase::StartDailyBonusDownload() {
    Vantelo* component = Vantelo::MonoInstance();
    if (!component) return;
    component->StartCoroutine(Helpers::DailyBonuses::DailyBonusHelper::DownloadDailyBonusAssets());
}

}  // namespace VanteloSDK::Base::Implementations
