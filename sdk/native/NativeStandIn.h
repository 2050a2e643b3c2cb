#pragma once
// Our stand-in for the native SDK component on desktop builds, behind the engine's NativeBridge.
// It answers every outgoing call of the SDK's managed half plausibly and produces every incoming
// message the managed half handles.
//
// Design decisions
// - State that a device keeps (the user, device and SDK user ids, the privacy value, external
//   ids, game states) lives in its own file, native-state.json in the data directory, apart from
//   the game's key-value store (clearing the game's saved state does not change the SDK's ids).
//   Each change is written to a temporary file and renamed over the old one, so a crash leaves
//   the old or the new state, never half of one. An unreadable file is moved aside with a
//   warning and the state starts afresh; without a data directory it lives in memory for the run.
// - Every tracked event is appended as one JSON line to analytics.jsonl in the data directory.
// - Delayed answers (advert availability, the end of an advert) are queued with their due time on
//   the frame clock and sent when Poll finds them due, so headless runs stay reproducible.
// - Nothing the managed half passes in is written to the log: log lines name methods only, and
//   social tokens are neither logged nor kept.
// - Services of later features (player data, catalogue, missions, daily bonus, asset bundles,
//   promotions, tiered events) answer with empty but valid data, or with the error a service
//   without content gives ("Currency does not exist!" for a wallet change, ...).

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Platform.h"
#include "sdk/native/StandInSettings.h"

namespace VanteloSDK::Native {

class NativeStandIn : public engine::NativeBridge {
public:
    static constexpr const char* ReceiverName = "VanteloSDK";
    static constexpr const char* AnalyticsFile = "analytics.jsonl";
    static constexpr const char* CrashFile = "crashes.jsonl";
    static constexpr const char* StateFile = "native-state.json";

    // dataDirectory empty: the platform's data directory.
    explicit NativeStandIn(StandInSettings settings = {}, std::string dataDirectory = "");

    std::optional<std::string> Call(std::string_view method, std::span<const engine::NativeArg> args) override;
    void Poll() override;

    // The stand-in of a run: settings from configPath (the defaults when it is empty); null when the
    // file is malformed (the error line names the file and the field).
    static std::shared_ptr<NativeStandIn> ForRun(const std::string& configPath, const std::string& dataDirectory);

    // Every method name the stand-in answers.
    static std::vector<std::string_view> MethodNames();

    // ---- what tests and run reports look at ----
    const StandInSettings& settings() const { return _settings; }
    bool initialized() const { return _initialized; }
    int deviceRegistrations() const { return _deviceRegistrations; }
    const std::string& registeredStore() const { return _registeredStore; }
    const std::vector<nlohmann::json>& trackedEvents() const { return _trackedEvents; }
    std::string analyticsPath() const;
    size_t pendingMessages() const { return _pending.size(); }

private:
    class Args;
    using Answer = std::optional<std::string>;
    using Method = Answer (NativeStandIn::*)(Args&);
    static const std::map<std::string_view, Method>& Methods();

    struct Pending {
        double due;
        std::string handler;
        std::string payload;
    };

    // ---- messages ----
    void Send(std::string handler, std::string payload = "");
    void SendLater(double delaySeconds, std::string handler, std::string payload = "");
    double Now() const;

    // ---- state ----
    std::string Stored(const char* key, const std::string& fallback = "") const;
    void Store(const char* key, const std::string& value);
    std::string StoredOrNewId(const char* key);
    int PrivValue() const;
    void AppendLine(const char* file, const nlohmann::json& line);

    // ---- canned data ----
    static std::string EmptyWallet();
    static std::string EmptyInventory();
    static std::string EmptyCatalogue();
    std::string UserData() const;
    std::string ErrorPayload(const std::string& callbackId, const std::string& errorJson) const;
    const nlohmann::json& Config();
    const nlohmann::json& Translations();
    std::string Translate(const std::string& key, const std::string& fallback);

    // ---- methods (one per native method name) ----
    Answer Ignore(Args&);
    Answer Init(Args&);
    Answer RegisterDevice(Args&);
    Answer CheckAgeGate(Args&);
    Answer CheckPrivacyPolicy(Args&);
    Answer ShowPrivacyPolicySettings(Args&);
    Answer SavePrivValue(Args&);
    Answer GetPrivValue(Args&);
    Answer SetUserId(Args&);
    Answer GetUserId(Args&);
    Answer GetUserProvider(Args&);
    Answer GetDeviceId(Args&);
    Answer GetVanteloUserId(Args&);
    Answer ConfirmUserIdChange(Args&);
    Answer AddExternalId(Args&);
    Answer RemoveExternalId(Args&);
    Answer GetFeatureVersionId(Args&);
    Answer RequestDangerousPermission(Args&);
    Answer RecordFPSValue(Args&);
    Answer RecordCustomException(Args&);
    Answer ClearLog(Args&);
    Answer GetLog(Args&);
    Answer TrackEvent(Args&);
    Answer RequestAd(Args&);
    Answer PlayAd(Args&);
    Answer RequestBannerAd(Args&);
    Answer IsAdAvailable(Args&);
    Answer RequestGameConfig(Args&);
    Answer GetConfigAll(Args&);
    Answer GetConfigValue(Args&);
    Answer RequestFirebaseRemoteConfig(Args&);
    Answer SetFirebaseRemoteConfigDefaults(Args&);
    Answer GetRemoteConfig(Args&);
    Answer GetFirebaseInstanceId(Args&);
    Answer GetVanteloGameData(Args&);
    Answer RequestPromotions(Args&);
    Answer EmptyArray(Args&);
    Answer Null(Args&);
    Answer RequestUserData(Args&);
    Answer GetWallet(Args&);
    Answer GetInventory(Args&);
    Answer ProcessUserDataTransactions(Args&);
    Answer WalletChange(Args&);
    Answer InventoryChange(Args&);
    Answer UniqueItemChange(Args&);
    Answer BuyBundle(Args&);
    Answer OpenGacha(Args&);
    Answer ResetPlayerData(Args&);
    Answer SetGameState(Args&);
    Answer GetGameState(Args&);
    Answer GetOtherUsersGameState(Args&);
    Answer MissionProgress(Args&);
    Answer UserLogin(Args&);
    Answer UserLogout(Args&);
    Answer UserPlayAsGuest(Args&);
    Answer False(Args&);
    Answer MergeUserData(Args&);
    Answer RequestImage(Args&);
    Answer PreloadImages(Args&);
    Answer RequestSplashScreen(Args&);
    Answer RequestDailyBonus(Args&);
    Answer ShowDailyBonus(Args&);
    Answer GetDailyBonusConfig(Args&);
    Answer CollectDailyBonus(Args&);
    Answer RequestServerTime(Args&);
    Answer RequestTieredEvents(Args&);
    Answer TieredEventError(Args&);
    Answer ClaimToken(Args&);
    Answer RequestAssetBundles(Args&);
    Answer RequestLocalization(Args&);
    Answer GetLocalization(Args&);
    Answer GetLocalizationArgs(Args&);
    Answer GetLocalizationMap(Args&);

    StandInSettings _settings;
    std::string _dataDirectory;
    std::string statePath() const;  // empty without a data directory
    void LoadState() const;
    void SaveState() const;
    mutable bool _stateLoaded = false;
    mutable std::map<std::string, std::string> _state;
    std::deque<Pending> _pending;
    std::set<std::string> _readyAds;  // advert types loaded and not yet played
    std::vector<nlohmann::json> _trackedEvents;
    std::vector<std::string> _log;  // method names called since the last clearLog
    std::optional<nlohmann::json> _config;
    std::optional<nlohmann::json> _translations;
    nlohmann::json _remoteDefaults = nlohmann::json::object();
    std::string _locale;
    std::string _registeredStore;
    int _deviceRegistrations = 0;
    bool _initialized = false;
};

}  // namespace VanteloSDK::Native
