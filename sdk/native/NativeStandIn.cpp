/*
 * Answers the SDK's native calls by name inside the program itself: Call looks the name up in a
 * table and runs a handler, which returns a text at once or reports its result through messages to
 * the receiver. Messages leave immediately through Send, or wait in a queue that Poll empties when
 * they are due. The handlers share a map of strings that is loaded from disk on first use and
 * written back when a value changes, plus configuration and translation tables that are read once.
 * Wallet, inventory and catalogue are fixed empty texts, so purchases and balance changes are
 * answered with errors.
 */
#include "sdk/native/NativeStandIn.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "sdk/json/JSONObject.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Native {

using nlohmann::json;
using Base::SDK::VanteloErrorMessage;

namespace {

// Both limits bound memory: at the limit the oldest entry makes room for the new one. The
// analytics file has no such limit and gains a line for each tracked event.
constexpr size_t kMaxKeptEvents = 1000;
constexpr size_t kMaxLogEntries = 200;

// Two 64-bit random numbers, each padded to 16 hex digits, make 32 characters, which with the
// terminator fill the 33-byte buffer exactly. A number of 255 is printed as 00000000000000ff, so
// the length stays the same. The generator is static and seeded once per run.
std::string NewId() {
    static std::mt19937_64 generator{std::random_device{}()};
    char text[33];
    std::snprintf(text, sizeof(text), "%016llx%016llx", static_cast<unsigned long long>(generator()),
                  static_cast<unsigned long long>(generator()));
    return text;
}

// A JSON text from the managed half, or empty when it is not JSON (nothing is logged: the text may
// hold anything).
std::optional<json> ParseQuietly(const std::string& text) {
    // The nesting limit is checked before the JSON parser sees the text. The accept call then
    // keeps malformed text away from parse, which would throw on it. An empty string is not valid
    // JSON either, so it gives an empty result.
    if (Json::JsonHelper::NestingDepth(text) > Json::JSONObject::MAX_DEPTH) return std::nullopt;
    if (!json::accept(text.begin(), text.end())) return std::nullopt;
    return json::parse(text);
}

// Compact output on one line. The replace handler turns invalid UTF-8 into the replacement
// character, where the default handler would throw in the middle of a call.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The advert type a request or play method is about.
std::string AdTypeOf(std::string_view method) {
    // The returned texts serve as keys of _readyAds and as message payloads, so they have to agree
    // with what IsAdAvailable is asked for. "showInterstitial" gives "interstitial"; "playVideo"
    // matches none of the tests and falls through to "rewardVideo".
    if (method.find("Interstitial") != std::string_view::npos) return "interstitial";
    if (method.find("MoreApps") != std::string_view::npos) return "moreApps";
    if (method.find("Banner") != std::string_view::npos) return "banner";
    return "rewardVideo";
}

}  // namespace

// The arguments of one call, read by position; a missing or mistyped argument reads as its
// default (and is noted once in the log by method name).
class NativeStandIn::Args {
public:
    Args(std::string_view method, std::span<const engine::NativeArg> args) : method(method), _args(args) {}

    // A view, not a copy: the name passed to Call must stay alive while the handler runs. Handlers
    // that serve several table entries branch on it.
    std::string_view method;

    size_t Count() const { return _args.size(); }
    std::string Str(size_t k) { return Get<std::string>(k, std::string()); }
    bool IsNull(size_t k) const { return k < _args.size() && std::holds_alternative<std::nullptr_t>(_args[k]); }
    int32_t Int(size_t k) { return Get<int32_t>(k, 0); }
    int64_t Long(size_t k) { return Get<int64_t>(k, 0); }
    double Double(size_t k) { return Get<double>(k, 0.0); }
    bool Bool(size_t k) { return Get<bool>(k, false); }

private:
    // The type must match exactly, with no conversion: an int32_t argument read through Long gives
    // 0 and a warning. An explicit null is an accepted way to leave an argument out and gives the
    // fallback silently, while a missing position or another type is logged.
    template <typename T>
    T Get(size_t k, T fallback) {
        if (k < _args.size()) {
            if (const T* v = std::get_if<T>(&_args[k])) return *v;
            if (std::holds_alternative<std::nullptr_t>(_args[k])) return fallback;
        }
        if (!_warned) {
            _warned = true;
            engine::Log::Warning("Native stand-in: " + std::string(method) + " called with unexpected arguments");
        }
        return fallback;
    }
    std::span<const engine::NativeArg> _args;
    // Belongs to one Args object, and Call makes a new one each time: three bad arguments in one
    // call log one warning, and the next call can warn again.
    bool _warned = false;
};

// The start locale is read from the member _settings because the parameter of nearly the same name
// is moved from. This relies on _settings being declared before _locale in the class, since
// members are initialised in declaration order.
NativeStandIn::NativeStandIn(StandInSettings settings, std::string dataDirectory)
    : _settings(std::move(settings)), _dataDirectory(std::move(dataDirectory)), _locale(_settings.locale) {}

// An empty path means default settings. A path whose settings fail to load gives a null pointer
// instead of falling back to the defaults, so the caller has to check the result.
std::shared_ptr<NativeStandIn> NativeStandIn::ForRun(const std::string& configPath, const std::string& dataDirectory) {
    StandInSettings settings;
    if (!configPath.empty()) {
        std::optional<StandInSettings> loaded = StandInSettings::Load(configPath);
        if (!loaded) return nullptr;
        settings = std::move(*loaded);
    }
    return std::make_shared<NativeStandIn>(std::move(settings), dataDirectory);
}

// ---- the bridge -----------------------------------------------------------------------------------

const std::map<std::string_view, NativeStandIn::Method>& NativeStandIn::Methods() {
    using S = NativeStandIn;
    // Built once, on first use; the keys are views of string literals and stay valid for the whole
    // run. Several names can share one handler, which then tells them apart by a.method, so
    // renaming an entry can also change a branch in its handler. Names mapped to Ignore are known
    // calls without effect: they keep Call from logging them as unknown.
    static const std::map<std::string_view, Method> table = {
        // start-up, identity, consent and device
        {"setPluginInformation", &S::Ignore},
        {"setApplicationPackageName", &S::Ignore},
        {"init", &S::Init},
        {"registerDevice", &S::RegisterDevice},
        {"checkAgeGate", &S::CheckAgeGate},
        {"checkPrivacyPolicy", &S::CheckPrivacyPolicy},
        {"showPrivacyPolicySettings", &S::ShowPrivacyPolicySettings},
        {"savePrivValue", &S::SavePrivValue},
        {"getPrivValue", &S::GetPrivValue},
        {"setUserId", &S::SetUserId},
        {"getUserId", &S::GetUserId},
        {"getUserProvider", &S::GetUserProvider},
        {"getDeviceId", &S::GetDeviceId},
        {"getVanteloUserId", &S::GetVanteloUserId},
        {"confirmUserIdChange", &S::ConfirmUserIdChange},
        {"addExternalId", &S::AddExternalId},
        {"removeExternalId", &S::RemoveExternalId},
        {"getFeatureVersionId", &S::GetFeatureVersionId},
        {"setProductionEnvironment", &S::Ignore},
        {"setStagingEnvironment", &S::Ignore},
        {"requestDangerousPermission", &S::RequestDangerousPermission},
        {"showAppSettings", &S::Ignore},
        {"enableNotifications", &S::Ignore},
        {"disableNotification", &S::Ignore},
        {"recordFPSValue", &S::RecordFPSValue},
        {"recordCustomException", &S::RecordCustomException},
        {"clearLog", &S::ClearLog},
        {"getLog", &S::GetLog},
        // tracking
        {"trackEvent", &S::TrackEvent},
        // adverts
        {"requestRewardVideo", &S::RequestAd},
        {"playVideo", &S::PlayAd},
        {"requestInterstitial", &S::RequestAd},
        {"showInterstitial", &S::PlayAd},
        {"requestMoreApps", &S::RequestAd},
        {"playMoreApps", &S::PlayAd},
        {"requestBannerAd", &S::RequestBannerAd},
        {"showBannerAd", &S::Ignore},
        {"hideBannerAd", &S::Ignore},
        {"isAdAvailable", &S::IsAdAvailable},
        {"setAdTestDevice", &S::Ignore},
        // configuration
        {"requestGameConfig", &S::RequestGameConfig},
        {"getConfigAll", &S::GetConfigAll},
        {"getConfigValue", &S::GetConfigValue},
        {"requestFirebaseRemoteConfig", &S::RequestFirebaseRemoteConfig},
        {"setFirebaseRemoteConfigDefaults", &S::SetFirebaseRemoteConfigDefaults},
        {"getBooleanFirebaseRemoteConfig", &S::GetRemoteConfig},
        {"getDoubleFirebaseRemoteConfig", &S::GetRemoteConfig},
        {"getLongFirebaseRemoteConfig", &S::GetRemoteConfig},
        {"getStringFirebaseRemoteConfig", &S::GetRemoteConfig},
        {"getFirebaseInstanceId", &S::GetFirebaseInstanceId},
        // game data and promotions
        {"getVanteloGameData", &S::GetVanteloGameData},
        {"requestPromotions", &S::RequestPromotions},
        {"getAllPromotions", &S::EmptyArray},
        {"getBundlePromotion", &S::Null},
        {"showPromotionScreen", &S::Ignore},
        // player data
        {"requestUserData", &S::RequestUserData},
        {"updatePlayerData", &S::Ignore},
        {"getWallet", &S::GetWallet},
        {"getInventory", &S::GetInventory},
        {"processUserDataTransactions", &S::ProcessUserDataTransactions},
        {"addCurrencyToWallet", &S::WalletChange},
        {"subtractCurrencyFromWallet", &S::WalletChange},
        {"addItemToInventory", &S::InventoryChange},
        {"subtractItemFromInventory", &S::InventoryChange},
        {"createUniqueItem", &S::Null},
        {"addUniqueItemToInventory", &S::UniqueItemChange},
        {"updateUniqueItemFromInventory", &S::UniqueItemChange},
        {"removeUniqueItemFromInventory", &S::UniqueItemChange},
        {"buyBundle", &S::BuyBundle},
        {"openGacha", &S::OpenGacha},
        {"setCurrencyLimit", &S::Ignore},
        {"setItemLimit", &S::Ignore},
        {"resetPlayerData", &S::ResetPlayerData},
        {"resetInventory", &S::ResetPlayerData},
        {"resetWallet", &S::ResetPlayerData},
        {"resetData", &S::ResetPlayerData},
        // game state
        {"setPrivateGameState", &S::SetGameState},
        {"getPrivateGameState", &S::GetGameState},
        {"setPublicGameState", &S::SetGameState},
        {"getPublicGameState", &S::GetGameState},
        {"getOtherUsersGameState", &S::GetOtherUsersGameState},
        // missions
        {"getContainersConfiguration", &S::EmptyArray},
        {"getMissionsConfiguration", &S::EmptyArray},
        {"getUserAllContainerProgress", &S::EmptyArray},
        {"getUserAllMissionProgress", &S::EmptyArray},
        {"updateContainerAndMissionProgress", &S::MissionProgress},
        {"updateContainerProgress", &S::MissionProgress},
        {"updateMissionProgress", &S::MissionProgress},
        {"claimContainersReward", &S::MissionProgress},
        {"claimMissionsReward", &S::MissionProgress},
        {"resetMissionData", &S::MissionProgress},
        // login and user-data synchronisation
        {"userLogin", &S::UserLogin},
        {"userLogout", &S::UserLogout},
        {"userPlayAsGuest", &S::UserPlayAsGuest},
        {"isLoggedIn", &S::False},
        {"showUnauthorizedDialog", &S::Ignore},
        {"mergeUserData", &S::MergeUserData},
        {"showMergeConflictDialog", &S::Ignore},
        {"showSyncErrorDialog", &S::Ignore},
        {"showNativeDialog", &S::Ignore},
        // other services
        {"getImagePath", &S::Null},
        {"requestImage", &S::RequestImage},
        {"clearDiskCache", &S::Ignore},
        {"preloadItemAndBundleImages", &S::PreloadImages},
        {"requestSplashScreen", &S::RequestSplashScreen},
        {"showSplashScreen", &S::Ignore},
        {"requestDailyBonus", &S::RequestDailyBonus},
        {"showDailyBonus", &S::ShowDailyBonus},
        {"getDailyBonusConfig", &S::GetDailyBonusConfig},
        {"collectDailyBonus", &S::CollectDailyBonus},
        {"requestServerTime", &S::RequestServerTime},
        {"requestTieredEvents", &S::RequestTieredEvents},
        {"getAllTieredEvents", &S::EmptyArray},
        {"getTieredEventProgress", &S::Null},
        {"showTieredEventProgress", &S::TieredEventError},
        {"claimTierReward", &S::TieredEventError},
        {"claimToken", &S::ClaimToken},
        {"requestAssetBundles", &S::RequestAssetBundles},
        {"getAssetBundles", &S::EmptyArray},
        {"requestLocalization", &S::RequestLocalization},
        {"getLocalization", &S::GetLocalization},
        {"getLocalizationArgs", &S::GetLocalizationArgs},
        {"getLocalizationMap", &S::GetLocalizationMap},
        {"showZendeskWebViewHelpCenter", &S::Ignore},
        {"showAppRatePopup", &S::Ignore},
    };
    return table;
}

// The names come out in sorted order because the table is a std::map.
std::vector<std::string_view> NativeStandIn::MethodNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : Methods()) names.push_back(entry.first);
    return names;
}

// An empty result has two meanings, an unknown name or a known method without an answer; just the
// warning in the log tells them apart.
std::optional<std::string> NativeStandIn::Call(std::string_view method, std::span<const engine::NativeArg> args) {
    auto it = Methods().find(method);
    if (it == Methods().end()) {
        engine::Log::Warning("Native stand-in: unknown method " + std::string(method));
        return std::nullopt;
    }
    // Making room first holds the list at 200 names. The name is added before the handler runs, so
    // getLog lists its own call and clearLog removes its own entry too.
    if (_log.size() >= kMaxLogEntries) _log.erase(_log.begin());
    _log.emplace_back(method);
    Args a(method, args);
    return (this->*(it->second))(a);
}

// The queue filled by SendLater is emptied here, so delayed advert results arrive only if this is
// called regularly.
void NativeStandIn::Poll() {
    // The time is read once, so the whole pass is judged against the same moment. With now at 6.0
    // and entries due at 5.0, 3.0 and 9.0, the first two leave in that order and the third stays.
    const double now = Now();
    // Due messages leave in the order they were queued; ties keep that order.
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now) {
            engine::NativeMessages::Send(ReceiverName, std::move(it->handler), std::move(it->payload));
            // erase returns the following entry, so the iterator is advanced in the other branch
            // only; advancing it here as well would skip a message.
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
}

void NativeStandIn::Send(std::string handler, std::string payload) {
    engine::NativeMessages::Send(ReceiverName, std::move(handler), std::move(payload));
}

// A delay of zero or less bypasses the queue, so such a message can overtake ones that were queued
// earlier and are not yet due.
void NativeStandIn::SendLater(double delaySeconds, std::string handler, std::string payload) {
    if (delaySeconds <= 0.0) return Send(std::move(handler), std::move(payload));
    _pending.push_back({Now() + delaySeconds, std::move(handler), std::move(payload)});
}

// Without a current world the clock stands at 0. A message queued then with a delay of 2 seconds
// is due at 2.0 and waits until a Poll sees a world clock of at least 2.0.
double NativeStandIn::Now() const {
    return engine::World::HasCurrent() ? static_cast<double>(engine::Time::unscaledTime()) : 0.0;
}

// ---- state ----------------------------------------------------------------------------------------

std::string NativeStandIn::statePath() const {
    // A directory given to the constructor takes precedence over the platform's. If both are empty
    // the path is empty too, which LoadState and SaveState take as having no storage: the state
    // then lives in memory for this run.
    const std::string& dir = _dataDirectory.empty() ? engine::Platform::dataDirectory() : _dataDirectory;
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / StateFile).string();
}

// Loads on demand and is const so that plain readers such as Stored can trigger it. The flag is
// set before the file is touched, so a missing or damaged file is looked at once and not again on
// each access.
void NativeStandIn::LoadState() const {
    if (_stateLoaded) return;
    _stateLoaded = true;
    const std::string path = statePath();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file, malformed text and valid JSON that is not an object all count as damaged and
    // take the rename path below.
    std::optional<json> doc = ParseQuietly(text);
    if (doc && doc->is_object()) {
        for (const auto& [key, value] : doc->items()) {
            // Values that are not strings are skipped: {"store":"x","n":3} loads just store, and n
            // disappears from the file at the next save.
            if (value.is_string()) _state[key] = value.get<std::string>();
        }
        return;
    }
    // A damaged file is kept for a look and replaced by a fresh state.
    std::error_code ec;
    // The error_code form keeps a failed rename from throwing; the run goes on with an empty state
    // either way.
    std::filesystem::rename(path, path + ".corrupt", ec);
    engine::Log::Warning(std::string("Native stand-in: ") + StateFile + " is unreadable; starting with a fresh state");
}

// Writes the whole map to a temporary file and then renames it over the real one, so a write that
// fails halfway leaves the previous state file as it was. The map in memory keeps the new value,
// and the next successful save includes it.
void NativeStandIn::SaveState() const {
    const std::string path = statePath();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temporary = path + ".tmp";
    {
        // The surrounding block closes the stream before the rename further down, so the file is
        // complete and no longer open when it is moved.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Dump(json(_state));
        // Flushing before the check brings out errors, such as a full disk, that would otherwise
        // appear only when the stream closes, after the test had passed.
        out.flush();
        if (!out) {
            engine::Log::Warning(std::string("Native stand-in: cannot write ") + StateFile);
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) engine::Log::Warning(std::string("Native stand-in: cannot write ") + StateFile);
}

// The fallback applies to a key that does not exist. A key stored as an empty string gives the
// empty string back, which is how cleared game states and blank ids are seen by the callers.
std::string NativeStandIn::Stored(const char* key, const std::string& fallback) const {
    LoadState();
    auto it = _state.find(key);
    return it == _state.end() ? fallback : it->second;
}

void NativeStandIn::Store(const char* key, const std::string& value) {
    // The file must be loaded before the first change: SaveState writes the complete map, so
    // without this a first Store would replace the saved keys with the single new one.
    LoadState();
    auto it = _state.find(key);
    // An unchanged value costs no disk write, so handlers can store freely on each call.
    if (it != _state.end() && it->second == value) return;
    _state[key] = value;
    SaveState();
}

// An empty stored id counts as none. The new id is saved before it is returned, so later calls and
// later runs get the same one; after setUserId with an empty id, the next getUserId makes a fresh
// one.
std::string NativeStandIn::StoredOrNewId(const char* key) {
    std::string id = Stored(key);
    if (id.empty()) {
        id = NewId();
        Store(key, id);
    }
    return id;
}

// The value -1 stands for no choice yet, which CheckPrivacyPolicy relies on. Text without a
// leading number, or too large for an int, makes std::stoi throw and also reads as -1; trailing
// characters are ignored, so "2x" reads as 2.
int NativeStandIn::PrivValue() const {
    const std::string text = Stored("privValue", "-1");
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return -1;
    }
}

std::string NativeStandIn::analyticsPath() const {
    const std::string& dir = _dataDirectory.empty() ? engine::Platform::dataDirectory() : _dataDirectory;
    return (std::filesystem::path(dir) / AnalyticsFile).string();
}

// Adds one JSON record per line. Dump escapes line breaks inside strings, so a record cannot
// spread over two lines. A failure to create the directory is not checked here because opening the
// file then fails and is logged.
void NativeStandIn::AppendLine(const char* file, const json& line) {
    const std::string& dir = _dataDirectory.empty() ? engine::Platform::dataDirectory() : _dataDirectory;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(std::filesystem::path(dir) / file, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Warning(std::string("Native stand-in: cannot write ") + file);
        return;
    }
    out << Dump(line) << '\n';
}

// ---- canned data ------------------------------------------------------------------------------

std::string NativeStandIn::EmptyWallet() { return R"({"currencies":[],"offset":0,"logic":""})"; }
std::string NativeStandIn::EmptyInventory() { return R"({"items":[],"uniqueItems":[],"offset":0,"logic":""})"; }
std::string NativeStandIn::EmptyCatalogue() { return R"({"currencies":[],"items":[],"bundles":[],"shop":[]})"; }

// Wallet, inventory and the two lists are JSON texts placed inside strings, not nested objects:
// the receiver has to parse the payload first and then each field again.
std::string NativeStandIn::UserData() const {
    return Dump(json{{"wallet", EmptyWallet()}, {"inventory", EmptyInventory()}, {"containers", "[]"}, {"missions", "[]"}});
}

// The error text is parsed so that it sits in the payload as an object and not as an escaped
// string; it must therefore be valid JSON, or parse throws. The callbackId field is left out when
// empty, giving just {"error":{...}}.
std::string NativeStandIn::ErrorPayload(const std::string& callbackId, const std::string& errorJson) const {
    json payload = json::object();
    if (!callbackId.empty()) payload["callbackId"] = callbackId;
    payload["error"] = json::parse(errorJson);
    return Dump(payload);
}

const json& NativeStandIn::Config() {
    if (!_config) {
        // The empty object is set before reading, so a file that is absent or unusable is not read
        // again and the callers can look up keys without a null check. An absent file gives no log
        // line here; content that is not an object does.
        _config = json::object();
        if (auto text = engine::Resources::ReadDataFile(_settings.configFile)) {
            if (auto parsed = ParseQuietly(*text); parsed && parsed->is_object()) {
                _config = std::move(*parsed);
            } else {
                engine::Log::Error(_settings.configFile + ": not a JSON object");
            }
        }
    }
    return *_config;
}

// Cached in the same way as Config. The table maps a locale to an object of key and text; when it
// stays empty, Translate gives the caller's fallback for each key.
const json& NativeStandIn::Translations() {
    if (!_translations) {
        _translations = json::object();
        if (auto text = engine::Resources::ReadDataFile(_settings.translationsFile)) {
            if (auto parsed = ParseQuietly(*text); parsed && parsed->is_object()) {
                _translations = std::move(*parsed);
            } else {
                engine::Log::Error(_settings.translationsFile + ": not a JSON object");
            }
        }
    }
    return *_translations;
}

std::string NativeStandIn::Translate(const std::string& key, const std::string& fallback) {
    const json& table = Translations();
    // Tries the current locale, then the configured one, then English, and takes the first entry
    // that is a string. With _locale "de" and "fr" configured, a key present in the fr and en
    // objects but not in de gives the French text.
    for (const std::string& locale : {_locale, _settings.locale, std::string("en")}) {
        auto lang = table.find(locale);
        if (lang == table.end() || !lang->is_object()) continue;
        auto text = lang->find(key);
        if (text != lang->end() && text->is_string()) return text->get<std::string>();
    }
    return fallback;
}

// ---- start-up, identity, consent and device ---------------------------------------------------

NativeStandIn::Answer NativeStandIn::Ignore(Args&) { return std::nullopt; }
NativeStandIn::Answer NativeStandIn::Null(Args&) { return std::nullopt; }
NativeStandIn::Answer NativeStandIn::EmptyArray(Args&) { return "[]"; }
NativeStandIn::Answer NativeStandIn::False(Args&) { return "false"; }

NativeStandIn::Answer NativeStandIn::Init(Args& a) {
    (void)a.Bool(0);
    (void)a.Bool(1);
    // Checking the count first avoids a warning when the call comes with two arguments.
    if (a.Count() >= 3) {
        // External ids given at start-up join those added later.
        if (auto ids = ParseQuietly(a.Str(2)); ids && ids->is_object()) {
            json stored = ParseQuietly(Stored("externalIds", "{}")).value_or(json::object());
            if (!stored.is_object()) stored = json::object();
            for (auto& [partner, id] : ids->items()) {
                // An id for a known partner replaces the old one and ids that are not strings are
                // skipped. Stored {"a":"1"} joined with {"a":"2","b":"3","c":4} becomes
                // {"a":"2","b":"3"}.
                if (id.is_string()) stored[partner] = id;
            }
            Store("externalIds", Dump(stored));
        }
    }
    // Both ids exist and _initialized is set before the first message goes out, so whatever reacts
    // to the messages finds them in place. A second init keeps the ids and sends the messages
    // again.
    StoredOrNewId("userId");
    StoredOrNewId("vanteloUserId");
    _initialized = true;
    // The sequence leaves in this order and without delay. Services with nothing to offer say so
    // here, without waiting for a request.
    Send("InitializationCompleted");
    Send("AdsInitialized");
    Send("ConfigUpdated");
    Send("FirebaseRemoteConfigUpdated");
    Send("VanteloGameDataAvailable", EmptyCatalogue());
    Send("UserDataAvailable", UserData());
    Send("MissionConfigurationAvailable", R"({"containers":"[]","missions":"[]"})");
    Send("PromotionsAvailable", "[]");
    Send("AssetBundlesNotAvailable");
    Send("DailyBonusNotAvailable");
    Send("TieredEventsNotAvailable");
    // The default locale is fixed as "en", whatever the settings say: a configured start locale of
    // "de" is reported with isDefaultLocale false.
    Send("LocalizationAvailable", Dump(json{{"locale", _locale}, {"isDefaultLocale", _locale == "en"}}));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RegisterDevice(Args& a) {
    _registeredStore = a.Str(0);
    ++_deviceRegistrations;
    Store("store", _registeredStore);
    // Whichever of this and GetDeviceId runs first fixes the id. Here a missing one is made at
    // random, there the platform's identifier is preferred; afterwards the stored value wins in
    // both.
    StoredOrNewId("deviceId");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::CheckAgeGate(Args& a) {
    (void)a.Bool(0);
    (void)a.Int(1);
    // A failed gate reports "0-12" and ignores the configured age. The privacy check is asked for
    // when the age text is exactly "16+", so a passed gate with another age text sends passed true
    // and checkPrivacyPolicy false.
    const std::string age = _settings.ageGatePass ? _settings.ageGateAge : "0-12";
    Send("AgeGateStatus",
         Dump(json{{"passed", _settings.ageGatePass}, {"age", age}, {"checkPrivacyPolicy", age == "16+"}}));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::CheckPrivacyPolicy(Args&) {
    // Zero is an accepted choice too, the one with both personalisation bits off, so the test is
    // for zero or more.
    if (PrivValue() >= 0) {
        Send("PrivacyPolicyStatus", "true");  // accepted on an earlier start
        return std::nullopt;
    }
    if (!_settings.privacyAccept) {
        // Nothing is stored on a refusal, so the next check decides again from the settings.
        Send("PrivacyPolicyStatus", "false");
        return std::nullopt;
    }
    // The native screen accepted: it stores the value and reports the choice as the in-game
    // screens would.
    const int priv = _settings.privacyValue;
    // Stored before the message is sent, so a getPrivValue made in answer to it gives the new
    // value.
    Store("privValue", std::to_string(priv));
    // Bit 2 stands for personalised ads and bit 1 for personalised contents: a value of 2 records
    // true and false, 3 records both as true, 0 neither. The record goes straight to the file, so
    // it does not appear in _trackedEvents and carries no time.
    AppendLine(AnalyticsFile, json{{"event", "privacyChanged"},
                                   {"parameters",
                                    {{"personalizedAds", (priv & 2) != 0},
                                     {"personalizedContents", (priv & 1) != 0},
                                     {"location", "StartScreen"},
                                     {"acceptGDPR", true}}},
                                   {"source", "native"}});
    Send("PrivacyPolicyStatus", "true");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::ShowPrivacyPolicySettings(Args&) {
    engine::Log::Info("Native stand-in: the privacy settings screen keeps the current choice");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::SavePrivValue(Args& a) {
    const int priv = a.Int(0);
    // The range leaves -1 in on purpose of the rule above: it withdraws the choice, and
    // CheckPrivacyPolicy then decides anew. Values 0 to 3 cover the combinations of the two bits.
    if (priv < -1 || priv > 3) {
        engine::Log::Warning("Native stand-in: savePrivValue ignored a value outside -1..3");
        return std::nullopt;
    }
    Store("privValue", std::to_string(priv));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetPrivValue(Args&) { return std::to_string(PrivValue()); }

NativeStandIn::Answer NativeStandIn::SetUserId(Args& a) {
    const std::string provider = a.Str(0);
    const std::string id = a.Str(1);
    // The comparison has to come before the Store calls, since afterwards the new id would be
    // compared with itself. A new provider with the same id is stored without a message.
    const bool changed = id != Stored("userId");
    Store("userProvider", provider);
    Store("userId", id);
    if (changed) Send("UserIdChangeRequest", id);
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetUserId(Args&) { return StoredOrNewId("userId"); }
NativeStandIn::Answer NativeStandIn::GetUserProvider(Args&) { return Stored("userProvider", "standIn"); }
NativeStandIn::Answer NativeStandIn::GetDeviceId(Args&) {
    std::string id = Stored("deviceId");
    if (id.empty()) {
        // The platform's identifier is used for the first answer and then stored, so a later
        // change of it does not alter the device id. When the platform gives none, a random id
        // takes its place.
        id = engine::Platform::device().uniqueIdentifier;
        if (id.empty()) id = NewId();
        Store("deviceId", id);
    }
    return id;
}
NativeStandIn::Answer NativeStandIn::GetVanteloUserId(Args&) { return StoredOrNewId("vanteloUserId"); }

// SetUserId has already stored the new id, so confirming changes no state and just reports
// completion.
NativeStandIn::Answer NativeStandIn::ConfirmUserIdChange(Args&) {
    Send("UserIdChangeCompleted");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::AddExternalId(Args& a) {
    json ids = ParseQuietly(Stored("externalIds", "{}")).value_or(json::object());
    // Stored text can be valid JSON without being an object, and indexing for example a number by
    // a string key would throw.
    if (!ids.is_object()) ids = json::object();
    ids[a.Str(0)] = a.Str(1);
    Store("externalIds", Dump(ids));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RemoveExternalId(Args& a) {
    json ids = ParseQuietly(Stored("externalIds", "{}")).value_or(json::object());
    if (ids.is_object()) ids.erase(a.Str(0));
    // Written back even when nothing was removed. Object keys are dumped in sorted order, so
    // unchanged content gives the same text and Store skips the disk write.
    Store("externalIds", Dump(ids.is_object() ? ids : json::object()));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetFeatureVersionId(Args&) { return "0"; }

NativeStandIn::Answer NativeStandIn::RequestDangerousPermission(Args& a) {
    // A desktop has none of these permissions to grant.
    Send("PermissionResponse", Dump(json{{"permission", a.Str(0)}, {"granted", false}, {"permanentlyDenied", false}}));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RecordFPSValue(Args& a) {
    // std::to_string prints six decimals, so 59.94 is stored as 59.940000. Just the latest value
    // is kept.
    Store("lastFps", std::to_string(a.Double(0)));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RecordCustomException(Args& a) {
    // Frames that cannot be parsed become an empty array, so the crash record is still written
    // with its name and reason.
    json frames = ParseQuietly(a.Str(2)).value_or(json::array());
    AppendLine(CrashFile, json{{"name", a.Str(0)}, {"reason", a.Str(1)}, {"frames", frames}});
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::ClearLog(Args&) {
    _log.clear();
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetLog(Args&) {
    std::string text;
    for (const std::string& line : _log) text += line + '\n';
    return text;
}

// ---- tracking ---------------------------------------------------------------------------------

NativeStandIn::Answer NativeStandIn::TrackEvent(Args& a) {
    json line{{"event", a.Str(0)}};
    // An explicit null leaves out both parameter fields. A missing argument is not null by this
    // test: it logs a warning and is recorded as an empty parametersText.
    if (!a.IsNull(1)) {
        const std::string text = a.Str(1);
        if (auto parameters = ParseQuietly(text)) {
            line["parameters"] = std::move(*parameters);
        } else {
            line["parametersText"] = text;  // kept as sent: the managed half prints its own JSON
        }
    }
    line["time"] = engine::Platform::clock().UtcNow().ToIsoString();
    // Written to the file before the line is moved into _trackedEvents below; after the move its
    // content can no longer be relied on.
    AppendLine(AnalyticsFile, line);
    if (_trackedEvents.size() >= kMaxKeptEvents) _trackedEvents.erase(_trackedEvents.begin());
    _trackedEvents.push_back(std::move(line));
    return std::nullopt;
}

// ---- adverts ----------------------------------------------------------------------------------

NativeStandIn::Answer NativeStandIn::RequestAd(Args& a) {
    const std::string type = AdTypeOf(a.method);
    if (_settings.adsAvailable) {
        // The type is marked ready at once, though the message may leave later. IsAdAvailable
        // covers that gap by looking for the queued message.
        _readyAds.insert(type);
        SendLater(_settings.adRequestDelaySeconds, "AdAvailable", type);
    } else {
        SendLater(_settings.adRequestDelaySeconds, "AdNotAvailable", type);
    }
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::PlayAd(Args& a) {
    const std::string type = AdTypeOf(a.method);
    // The second argument is read for reward videos alone, so interstitials and the more-apps
    // screen log no warning when they come without it.
    const std::string rewardType = type == "rewardVideo" ? a.Str(1) : "";
    // erase returns how many entries it removed, so this both tests and uses up the advert: one
    // request pays for one play, and a second play without a new request gets AdNotAvailable.
    if (!_readyAds.erase(type)) {
        Send("AdNotAvailable", type);
        return std::nullopt;
    }
    Send("AdStart", type);
    json finished{{"type", type},
                  {"reason", _settings.adFinishReason},
                  {"reward", {{"currencyName", rewardType}, {"currencyId", "0"}, {"reward", 0}}},
                  {"network", "standIn"}};
    // AdStart has already left, so the order start then finish holds even with a length of 0,
    // where this message goes out immediately. The reward amount in it is 0; the currency name is
    // echoed from the call.
    SendLater(_settings.adLengthSeconds, "AdFinished", Dump(finished));
    return std::nullopt;
}

// Unlike the other adverts a banner is not used up, because showBannerAd is mapped to Ignore: once
// requested it stays in _readyAds.
NativeStandIn::Answer NativeStandIn::RequestBannerAd(Args&) {
    if (_settings.adsAvailable) {
        _readyAds.insert("banner");
        SendLater(_settings.adRequestDelaySeconds, "AdAvailable", "banner");
    } else {
        SendLater(_settings.adRequestDelaySeconds, "AdNotAvailable", "banner");
    }
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::IsAdAvailable(Args& a) {
    // Available once the request's "AdAvailable" went out.
    const std::string type = a.Str(0);
    if (!_readyAds.count(type)) return "false";
    // Readiness follows the message and not the clock. With a request delay of 2 seconds the
    // answer is "false" after 1 second, and it turns "true" when a Poll at 2 seconds or later has
    // sent AdAvailable.
    for (const Pending& p : _pending) {
        if (p.handler == "AdAvailable" && p.payload == type) return "false";
    }
    return "true";
}

// ---- configuration ----------------------------------------------------------------------------

NativeStandIn::Answer NativeStandIn::RequestGameConfig(Args&) {
    // Nothing is read again: Config keeps the content from its first use.
    Send("ConfigUpdated");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetConfigAll(Args& a) {
    const bool withSdkConfig = a.Bool(0);
    const json& config = Config();
    // The contains test comes first because the const operator[] must not be used with an absent
    // key. The result is a copy, so adding the SDK section below leaves the cached configuration
    // unchanged.
    json result = config.contains("game") && config["game"].is_object() ? config["game"] : json::object();
    if (withSdkConfig && config.contains("androidSdkConfig")) result["androidSdkConfig"] = config["androidSdkConfig"];
    return Dump(result);
}

NativeStandIn::Answer NativeStandIn::GetConfigValue(Args& a) {
    const json& config = Config();
    auto game = config.find("game");
    // No section, no key and a null value all give no answer, so the caller cannot tell them
    // apart.
    if (game == config.end() || !game->is_object()) return std::nullopt;
    auto value = game->find(a.Str(0));
    if (value == game->end() || value->is_null()) return std::nullopt;
    // Strings are returned bare and other values as JSON text: "abc" gives abc without quotes, 5
    // gives 5, and a list gives its compact JSON.
    return value->is_string() ? value->get<std::string>() : Dump(*value);
}

NativeStandIn::Answer NativeStandIn::RequestFirebaseRemoteConfig(Args&) {
    Send("FirebaseRemoteConfigUpdated");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::SetFirebaseRemoteConfigDefaults(Args& a) {
    if (auto defaults = ParseQuietly(a.Str(0)); defaults && defaults->is_object()) {
        // Merges key by key: a later call overrides the keys it names and leaves earlier defaults
        // in place.
        for (auto& [key, value] : defaults->items()) _remoteDefaults[key] = value;
    } else {
        engine::Log::Warning("Native stand-in: setFirebaseRemoteConfigDefaults needs a JSON object");
    }
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetRemoteConfig(Args& a) {
    const std::string key = a.Str(0);
    const json* value = nullptr;
    // Values from the settings win over defaults set by the game. The method name then selects the
    // conversion, and a key found in neither place gives an empty string, "false" or "0".
    if (auto it = _settings.remoteConfig.find(key); it != _settings.remoteConfig.end()) value = &*it;
    else if (auto d = _remoteDefaults.find(key); d != _remoteDefaults.end()) value = &*d;
    const std::string_view method = a.method;
    if (method == "getStringFirebaseRemoteConfig") {
        if (!value) return "";
        return value->is_string() ? value->get<std::string>() : Dump(*value);
    }
    if (method == "getBooleanFirebaseRemoteConfig") {
        // True is accepted as a boolean or as the string "true"; a number such as 1 reads as
        // "false".
        return value && ((value->is_boolean() && value->get<bool>()) || (value->is_string() && *value == "true"))
                   ? "true"
                   : "false";
    }
    // The numeric getters do not convert text: a value stored as the string "5" gives "0".
    if (!value || !value->is_number()) return "0";
    if (method == "getLongFirebaseRemoteConfig") {
        if (value->is_number_integer()) return std::to_string(value->get<int64_t>());
        // A fractional or huge value: truncated and held to the 64-bit range.
        const double d = value->get<double>();
        // Converting a double outside the 64-bit range is undefined, so anything from 9.2e18 up, a
        // little below the real limit, is answered with the limit itself. Within the range the
        // fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
        if (!(d > -9.2e18 && d < 9.2e18)) return d > 0 ? "9223372036854775807" : "-9223372036854775808";
        return std::to_string(static_cast<int64_t>(d));
    }
    // Going through double makes whole numbers come out with a decimal part: 3 is answered as
    // "3.0".
    return Dump(json(value->get<double>()));
}

NativeStandIn::Answer NativeStandIn::GetFirebaseInstanceId(Args&) { return StoredOrNewId("instanceId"); }

// ---- game data, promotions, player data ---------------------------------------------------------

NativeStandIn::Answer NativeStandIn::GetVanteloGameData(Args&) { return EmptyCatalogue(); }

NativeStandIn::Answer NativeStandIn::RequestPromotions(Args&) {
    Send("PromotionsAvailable", "[]");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestUserData(Args&) {
    Send("UserDataAvailable", UserData());
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetWallet(Args&) { return EmptyWallet(); }
NativeStandIn::Answer NativeStandIn::GetInventory(Args&) { return EmptyInventory(); }

NativeStandIn::Answer NativeStandIn::ProcessUserDataTransactions(Args& a) {
    const std::string transactions = a.Str(0);
    const std::string reason = a.Str(1);
    const std::string transactionId = a.Str(4);
    const std::string callbackId = a.Str(5);
    auto list = ParseQuietly(transactions);
    // An empty array is the one input that succeeds; malformed text, another JSON type and a list
    // with entries lead to the same error.
    if (!list || !list->is_array() || !list->empty()) {
        // With an empty catalogue no transaction can name anything that exists.
        Send("UserDataError", ErrorPayload(callbackId, VanteloErrorMessage::TransactionOperation.ToJson()));
        return std::nullopt;
    }
    // The reply carries the fixed empty wallet and inventory as JSON strings, as UserData does,
    // together with the caller's reason and transaction id so that it can be matched to the
    // request.
    json updated{{"reason", reason},
                 {"wallet", EmptyWallet()},
                 {"inventory", EmptyInventory()},
                 {"transactionId", transactionId}};
    if (!callbackId.empty()) updated["callbackId"] = callbackId;
    Send("PlayerDataUpdated", Dump(updated));
    return std::nullopt;
}

// Serves both adding and subtracting, which carry the callback id at position 6. The other
// arguments are not read, since no currency exists to change.
NativeStandIn::Answer NativeStandIn::WalletChange(Args& a) {
    Send("UserDataError", ErrorPayload(a.Str(6), VanteloErrorMessage::CurrencyNotFound.ToJson()));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::InventoryChange(Args& a) {
    Send("UserDataError", ErrorPayload(a.Str(6), VanteloErrorMessage::ItemNotFound.ToJson()));
    return std::nullopt;
}

// The callback id sits at position 5 here, one earlier than for currencies and plain items. With a
// wrong position the error would lose its id or carry another argument's text.
NativeStandIn::Answer NativeStandIn::UniqueItemChange(Args& a) {
    Send("UserDataError", ErrorPayload(a.Str(5), VanteloErrorMessage::ItemNotFound.ToJson()));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::BuyBundle(Args& a) {
    Send("UserDataError", ErrorPayload(a.Str(6), VanteloErrorMessage::BundleNotFound.ToJson()));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::OpenGacha(Args& a) {
    Send("UserDataError", ErrorPayload(a.Str(5), VanteloErrorMessage::GachaNotFound.ToJson()));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::ResetPlayerData(Args& a) {
    // The four reset calls share this handler, and resetData alone clears the game states. They
    // are stored as empty strings, which GetGameState treats as no state; ids and the privacy
    // choice are kept.
    if (a.method == "resetData") {
        Store("privateGameState", "");
        Store("publicGameState", "");
    }
    Send("UserDataAvailable", UserData());
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::SetGameState(Args& a) {
    const bool isPrivate = a.method == "setPrivateGameState";
    // The state is opaque text here and is stored without being parsed. Storing comes before the
    // message, so a read made in answer to it gets the new state.
    Store(isPrivate ? "privateGameState" : "publicGameState", a.Str(0));
    Send("GameStateUpdated", isPrivate ? "private" : "public");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetGameState(Args& a) {
    const std::string state = Stored(a.method == "getPrivateGameState" ? "privateGameState" : "publicGameState");
    // Covers a state that was not yet set as well as one that was cleared or set to an empty text.
    if (state.empty()) return std::nullopt;
    return state;
}

NativeStandIn::Answer NativeStandIn::GetOtherUsersGameState(Args& a) {
    Send("OtherUsersGameStateLoaded", Dump(json{{"data", json::object()}, {"provider", a.Str(0)}}));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::MissionProgress(Args& a) {
    // The position of the reason depends on the method: third for the combined update, second for
    // the single updates and claims. A reset has a fixed reason, so no argument is read and none
    // can cause a warning.
    const std::string reason = a.method == "resetMissionData" ? "reset"
                               : a.method == "updateContainerAndMissionProgress" ? a.Str(2)
                                                                                 : a.Str(1);
    // The two progress fields are real arrays, while containers and missions are strings that hold
    // JSON, so the receiver has to treat the pairs differently.
    Send("MissionDataUpdated", Dump(json{{"reason", reason},
                                         {"containerProgress", json::array()},
                                         {"missionProgress", json::array()},
                                         {"containers", "[]"},
                                         {"missions", "[]"}}));
    return std::nullopt;
}

// ---- login ------------------------------------------------------------------------------------

NativeStandIn::Answer NativeStandIn::UserLogin(Args&) {
    // No social login on a desktop; the token is dropped unread.
    Send("LoginFailed", VanteloErrorMessage::SocialLoginServerError.ToJson());
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::UserLogout(Args&) {
    Send("LogoutSuccessful");
    return std::nullopt;
}

// No login state is kept: isLoggedIn is mapped to a fixed "false" and answers that after this
// message too.
NativeStandIn::Answer NativeStandIn::UserPlayAsGuest(Args&) {
    Send("LoginSuccessful", R"({"resetData":false,"socialProvider":null,"socialId":null,"isGuest":true})");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::MergeUserData(Args&) {
    // Nothing is merged; the reply is the same empty user data that RequestUserData sends.
    Send("UserDataMergeSuccessful", UserData());
    return std::nullopt;
}

// ---- other services ---------------------------------------------------------------------------

NativeStandIn::Answer NativeStandIn::RequestImage(Args& a) {
    // Echoes the request so that the receiver can match the failure to its image. The number at
    // position 1 is sent as text: 7 becomes "7".
    json context{{"imageType", a.Str(2)}, {"id", std::to_string(a.Int(1))}, {"imageUrl", a.Str(0)}};
    Send("ImageLoadFailed",
         Dump(json{{"imageContext", context}, {"errorCode", json::parse(VanteloErrorMessage::ImageLoadFailedError.ToJson())}}));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::PreloadImages(Args&) {
    Send("ImagePreloadingCompleted");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestSplashScreen(Args&) {
    Send("SplashScreenNotAvailable");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestDailyBonus(Args&) {
    Send("DailyBonusNotAvailable");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::ShowDailyBonus(Args&) {
    Send("DailyBonusError", VanteloErrorMessage::DailyBonusLoadError.ToJson());
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetDailyBonusConfig(Args&) { return R"({"url":"","type":"","days":[]})"; }

NativeStandIn::Answer NativeStandIn::CollectDailyBonus(Args&) {
    Send("DailyBonusError", VanteloErrorMessage::DailyBonusServerError.ToJson());
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestServerTime(Args&) {
    // The offset shifts the reported time alone: with 90 seconds the answer is 90000 milliseconds
    // ahead of the platform clock, while TrackEvent stamps its records with the unshifted time.
    const engine::DateTime now = engine::Platform::clock().UtcNow().AddSeconds(_settings.serverTimeOffsetSeconds);
    Send("ServerTimeRequestSuccess", std::to_string(now.unixMilliseconds()));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestTieredEvents(Args&) {
    Send("TieredEventsNotAvailable");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::TieredEventError(Args& a) {
    // Any name other than claimTierReward gets the show-progress error, so a further table entry
    // mapped to this handler would need its own case. The reference avoids copying the shared
    // constant.
    const VanteloErrorMessage& error = a.method == "claimTierReward" ? VanteloErrorMessage::TieredEventClaimTierError
                                                                     : VanteloErrorMessage::TieredEventShowProgressError;
    Send("TieredEventsError", error.ToJson());
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::ClaimToken(Args& a) {
    // The reward type is echoed, but the token is not: the field stays empty and the first
    // argument is left unread.
    json failed{{"token", ""},
                {"reward", json::array()},
                {"rewardType", a.Str(1)},
                {"error", json::parse(VanteloErrorMessage::RewardServerError.ToJson())}};
    Send("RewardTokenClaimFailed", Dump(failed));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestAssetBundles(Args&) {
    Send("AssetBundlesNotAvailable");
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::RequestLocalization(Args& a) {
    const std::string locale = a.Str(0);
    const bool fallback = a.Bool(1);
    const json& table = Translations();
    // The locale changes only when the table has an entry for it. If "fr" is absent, the fallback
    // flag allows a switch to "en", provided that exists; otherwise _locale keeps its old value
    // and lookups continue in the previous language.
    if (table.contains(locale)) {
        _locale = locale;
    } else if (fallback && table.contains("en")) {
        _locale = "en";
    } else {
        Send("LocalizationNotAvailable");
        return std::nullopt;
    }
    Send("LocalizationAvailable", Dump(json{{"locale", _locale}, {"isDefaultLocale", _locale == "en"}}));
    return std::nullopt;
}

NativeStandIn::Answer NativeStandIn::GetLocalization(Args& a) { return Translate(a.Str(0), a.Str(1)); }

NativeStandIn::Answer NativeStandIn::GetLocalizationArgs(Args& a) {
    std::string text = Translate(a.Str(0), a.Str(1));
    auto args = ParseQuietly(a.Str(2));
    // Arguments that are not a JSON array leave the text as it is, with its marks still in place.
    if (!args || !args->is_array()) return text;
    for (size_t k = 0; k < args->size(); ++k) {
        const json& v = (*args)[k];
        // Strings go in without quotes, other values as JSON text: "{0} of {1}" with [3,"ten"]
        // becomes "3 of ten".
        const std::string value = v.is_string() ? v.get<std::string>() : Dump(v);
        const std::string mark = "{" + std::to_string(k) + "}";
        // The search resumes behind the inserted value, so a value that contains its own mark is
        // not replaced again without end. Each mark is replaced wherever it occurs, and a mark
        // without an argument stays in the text.
        for (size_t pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos + value.size())) {
            text.replace(pos, mark.size(), value);
        }
    }
    return text;
}

NativeStandIn::Answer NativeStandIn::GetLocalizationMap(Args& a) {
    std::string text = Translate(a.Str(0), a.Str(1));
    auto args = ParseQuietly(a.Str(2));
    if (!args || !args->is_object()) return text;
    // Works like GetLocalizationArgs but with names for marks: "Level {n}" with {"n":5} becomes
    // "Level 5". Names that do not occur in the text are passed over.
    for (auto& [name, v] : args->items()) {
        const std::string value = v.is_string() ? v.get<std::string>() : Dump(v);
        const std::string mark = "{" + name + "}";
        for (size_t pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos + value.size())) {
            text.replace(pos, mark.size(), value);
        }
    }
    return text;
}

}  // namespace VanteloSDK::Native
