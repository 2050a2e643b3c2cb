/*
 * Carries out the SDK's operations on Android by turning them into native calls, identified by a
 * method name and positional arguments. CallNativeMethod is the point where the bridge is reached;
 * answers come back as optional text, which the To... helpers convert to numbers and flags and the
 * JSON helper converts to objects. Structured arguments travel the other way as JSON text.
 * Start-up and the privacy screen also read settings from the Vantelo component, so they depend on
 * its being present. Method names, argument order and argument count form the contract with the
 * native side, and the compiler checks none of them.
 */
#include "sdk/core/VanteloAndroidImplementation.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "sdk/core/Vantelo.h"
#include "sdk/data/PlayerDataHelper.h"
#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Base::Implementations {

using engine::NativeArg;
using Json::JsonHelper;

// ---- the call mechanism -----------------------------------------------------------------------

Text VanteloAndroidImplementation::CallNativeMethod(std::string_view method, std::span<const NativeArg> args) {
    // The bridge is fetched again on each call, so nothing here holds on to an old pointer.
    // Without one the call is logged and dropped, and the caller gets the same nullopt as for a
    // method that returns nothing.
    engine::NativeBridge* bridge = engine::Platform::nativeBridge();
    if (!bridge) {
        engine::Log::Warning("Native SDK call " + std::string(method) + " dropped: no native bridge");
        return std::nullopt;
    }
    // Only NativeCallError leads to the second attempt. Other exceptions from the first call, and
    // anything thrown by the second, go on to the caller.
    try {
        return bridge->Call(method, args);
    } catch (const engine::NativeCallError&) {
        // The method exists but returns nothing: make the same call without result.
        bridge->CallWithoutResult(method, args);
        return std::nullopt;
    }
}

// True only for the word "true" in any letter case: "True" gives true, while "1", "yes" and "
// true" give false. Missing text is false too, so callers cannot tell a negative answer from none.
bool VanteloAndroidImplementation::ToBool(const Text& text) {
    if (!text) return false;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

namespace {
template <typename T>
T ParseNumber(const Text& text, T fallback) {
    if (!text || text->empty()) return fallback;
    T value{};
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // Both tests are needed. The error code catches text without a number and values out of range;
    // the end check rejects trailing characters, as in "4.5" read as int, where parsing succeeds
    // with 4 and stops at the point.
    return ec == std::errc() && ptr == end ? value : fallback;
}
}  // namespace

// The range is that of int: "3000000000" does not fit in 32 bits and becomes the fallback, whereas
// ToLong returns it intact.
int VanteloAndroidImplementation::ToInt(const Text& text, int fallback) { return ParseNumber<int>(text, fallback); }
int64_t VanteloAndroidImplementation::ToLong(const Text& text, int64_t fallback) {
    return ParseNumber<int64_t>(text, fallback);
}
// The decimal separator is a point whatever the device language. "12.5" parses, while "12,5" stops
// at the comma and gives the fallback.
double VanteloAndroidImplementation::ToDouble(const Text& text, double fallback) {
    return ParseNumber<double>(text, fallback);
}

// Prints the dictionary as JSON and puts a backslash before each double quote, so {"a":1} becomes
// {\"a\":1}. SendCustomEventInternal uses it for nested values that have to travel as strings.
std::string VanteloAndroidImplementation::EscapedJson(const Json::ObjectDictionary& dict) {
    const std::string text = JsonHelper::DictToJSONObject(dict)->Print();
    std::string escaped;
    // Leaves a quarter of the length as room for backslashes: 40 characters reserve 50, enough for
    // ten quotes. Text with more quotes still works, at the price of a reallocation.
    escaped.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        if (c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// ---- start-up, identity, consent and device ---------------------------------------------------

void VanteloAndroidImplementation::SetPluginInformation(const std::string& pluginName,
                                                        const std::string& pluginVersion) {
    Call("setPluginInformation", pluginName, pluginVersion);
}
void VanteloAndroidImplementation::SetCustomBundleId(const std::string& bundleId) {
    Call("setApplicationPackageName", bundleId);
}
// Starts the native SDK and then registers the device. A null externalIds selects the two-argument
// form of "init", while an empty map still sends the three-argument form with its JSON.
void VanteloAndroidImplementation::VanteloInit(bool withPrivacyPolicy, bool coppaEnabled,
                                               const StringMap* externalIds) {
    if (externalIds) {
        Call("init", withPrivacyPolicy, coppaEnabled, JsonHelper::getJSONFromObject(*externalIds));
    } else {
        Call("init", withPrivacyPolicy, coppaEnabled);
    }
    // Uses the quiet lookup because starting without a component is allowed here. Calling
    // RegisterDevice unconditionally would log the missing-object error in that case.
    if (SDK::Vantelo::FindMonoInstance()) RegisterDevice();
}
// Needs the component for its AndroidStore setting and does nothing but log when there is none.
// The store goes out as the text MemberName gives, so changing that text changes what the native
// side receives.
void VanteloAndroidImplementation::RegisterDevice() {
    SDK::Vantelo* component = SDK::Vantelo::MonoInstance();
    if (!component) return;
    Call("registerDevice", std::string(SDK::MemberName(component->AndroidStore)));
}
// StartSDK passes the component's ShouldBlock and MinimumAgeRequirement, which default to false
// and 12.
void VanteloAndroidImplementation::CheckAgeGate(bool shouldBlock, int requiredAge) {
    Call("checkAgeGate", shouldBlock, requiredAge);
}
void VanteloAndroidImplementation::CheckPrivacyPolicy() { Call("checkPrivacyPolicy"); }
// Opens either the native settings screen or the in-game one. It returns early when the privacy
// check is switched off or the component is missing.
void VanteloAndroidImplementation::ShowPrivacyPolicySettings() {
    if (!SDK::Vantelo::CheckPrivacyPolicy()) return;
    // This static is set by StartSDK and is false before that, so a call made earlier takes the
    // native route even if the component asks for the in-game screen.
    if (!SDK::Vantelo::UsePrivacyPolicyInGameScreen) {
        Call("showPrivacyPolicySettings");
        return;
    }
    SDK::Vantelo* component = SDK::Vantelo::MonoInstance();
    if (!component) return;
    // Only Portrait selects the portrait template; any other orientation value falls through to
    // landscape.
    const engine::Template& screen = component->PrivacyPolicyPrefabOrientation == SDK::PrefabOrientation::Portrait
                                         ? component->privacyPolicyPortrait
                                         : component->privacyPolicyLandscape;
    if (!screen) return;  // the consent screens are not part of this build yet
    engine::GameObject& object = engine::Instantiate(screen);
    // The new object is activated before the hook receives it, so the hook works on an active
    // screen.
    object.SetActive(true);
    // The hook is optional. If none is set, the screen is still created and shown.
    if (showPrivacySettingsScreen) showPrivacySettingsScreen(object);
}
void VanteloAndroidImplementation::SavePrivValue(int priv) { Call("savePrivValue", priv); }
// Returns -1 when there is no answer or the text is not a whole number, so a caller should read -1
// as "no usable value".
int VanteloAndroidImplementation::GetPrivValue() { return ToInt(Call("getPrivValue"), -1); }
// Both arguments are strings, so swapping them would compile: the provider comes first, then the
// user's id.
void VanteloAndroidImplementation::SetUserId(const std::string& providerId, const std::string& userId) {
    Call("setUserId", providerId, userId);
}
// This getter and the three after it hand the native text on unchanged. Callers must be ready for
// nullopt, for instance when no native bridge is present, as well as for an empty string.
Text VanteloAndroidImplementation::GetUserId() { return Call("getUserId"); }
Text VanteloAndroidImplementation::GetUserProvider() { return Call("getUserProvider"); }
Text VanteloAndroidImplementation::GetDeviceId() { return Call("getDeviceId"); }
Text VanteloAndroidImplementation::GetVanteloUserId() { return Call("getVanteloUserId"); }
void VanteloAndroidImplementation::ConfirmUserIdChange() { Call("confirmUserIdChange"); }
void VanteloAndroidImplementation::AddExternalId(const std::string& externalPartner, const std::string& id) {
    Call("addExternalId", externalPartner, id);
}
void VanteloAndroidImplementation::RemoveExternalId(const std::string& externalPartner) {
    Call("removeExternalId", externalPartner);
}
// A result of 0 covers a real zero, a missing answer and unreadable text alike. The native method
// name uses the singular "Feature", unlike the name here.
int64_t VanteloAndroidImplementation::GetFeaturesVersionId(const std::string& featureName) {
    return ToLong(Call("getFeatureVersionId", featureName), 0);
}
void VanteloAndroidImplementation::SetProductionEnvironment() { Call("setProductionEnvironment"); }
void VanteloAndroidImplementation::SetStagingEnvironment() { Call("setStagingEnvironment"); }
void VanteloAndroidImplementation::RequestDangerousPermission(const std::string& permission,
                                                              const std::string& rationale,
                                                              const std::string& denyRationale) {
    Call("requestDangerousPermission", permission, rationale, denyRationale);
}
void VanteloAndroidImplementation::ShowAppSettings() { Call("showAppSettings"); }
void VanteloAndroidImplementation::RequestATTPermission() {}  // no such permission on Android
void VanteloAndroidImplementation::EnablePushNotifications() { Call("enableNotifications"); }
void VanteloAndroidImplementation::DisablePushNotifications() { Call("disableNotification"); }
// Last step of the frame-rate path: the component passes its mean, already rounded to one decimal,
// and no further rounding takes place here.
void VanteloAndroidImplementation::RecordFPSValue(double fpsValue) { Call("recordFPSValue", fpsValue); }
// Parses the stack trace text into frames and sends them as a JSON array beside the name and
// reason. The ordered JSON type keeps the keys in the sequence class, method, file, line.
void VanteloAndroidImplementation::RecordCustomException(const std::string& name, const std::string& reason,
                                                         const std::string& stackTraceString) {
    // Starting from an explicit array matters for a trace without frames: it prints as [], where a
    // default-constructed value would print as null.
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (const StackFrame& frame : ParseStackTraceString(stackTraceString)) {
        nlohmann::ordered_json f;
        // Copies exactly these four keys. at() does not supply a missing one, so the parser has to
        // fill all four for each frame it returns.
        for (const char* key : {"class", "method", "file", "line"}) f[key] = frame.at(key);
        frames.push_back(std::move(f));
    }
    // Indent -1 prints on a single line. The replace handler swaps invalid UTF-8 bytes for the
    // Unicode replacement character; the library's default would throw, and the exception report
    // would be lost.
    Call("recordCustomException", name, reason,
         frames.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
void VanteloAndroidImplementation::clearLog() { Call("clearLog"); }
Text VanteloAndroidImplementation::getLog() { return Call("getLog"); }

// ---- tracking ---------------------------------------------------------------------------------

void VanteloAndroidImplementation::SendCustomEventInternal(const std::string& eventName,
                                                           const Json::ObjectDictionary* parameters) {
    // Without parameters the second argument is still sent, as an explicit null, so the native
    // method is called with two arguments either way.
    if (!parameters) {
        Call("trackEvent", eventName, nullptr);
        return;
    }
    // Exact, case-sensitive match on the event name. Other events keep their nested dictionaries
    // as ordinary nested JSON.
    if (eventName == "updatePlayerData") {
        // The native side takes the wallet and inventory of this event as strings holding
        // escaped JSON inside the outer JSON; the caller's dictionary stays as it was.
        Json::ObjectDictionary copy = *parameters;
        for (const char* key : {"inventory", "wallet"}) {
            Json::ObjectValue* value = copy.Find(key);
            // Both keys are optional, and an absent one is not added to the event.
            if (!value) continue;
            // Converts only a non-null nested dictionary. A value of another kind, such as a
            // string, stays as it is. The replacement goes into the copy, and the nested
            // dictionary, which is held by pointer, is only read.
            if (auto* dict = std::get_if<Json::ObjectDictionaryPtr>(value); dict && *dict) {
                *value = EscapedJson(**dict);
            }
        }
        // Prints the copy after the loop, so inventory and wallet now appear as string values in
        // the outer JSON.
        Call("trackEvent", eventName, JsonHelper::DictToJSONObject(copy)->Print());
        return;
    }
    Call("trackEvent", eventName, JsonHelper::DictToJSONObject(*parameters)->Print());
}

// ---- adverts ----------------------------------------------------------------------------------

void VanteloAndroidImplementation::RequestRewardVideo(const std::string& location, const std::string& rewardType) {
    Call("requestRewardVideo", location, rewardType);
}
// The native method is called "playVideo", not "playRewardVideo". Location comes first and reward
// type second, as in RequestRewardVideo.
void VanteloAndroidImplementation::PlayRewardVideo(const std::string& location, const std::string& rewardType) {
    Call("playVideo", location, rewardType);
}
void VanteloAndroidImplementation::RequestInterstitial() { Call("requestInterstitial"); }
// Here too the names differ: playing an interstitial maps to "showInterstitial", and the provider
// is handed on unchecked.
void VanteloAndroidImplementation::PlayInterstitial(const std::string& provider) { Call("showInterstitial", provider); }
void VanteloAndroidImplementation::RequestMoreApps() { Call("requestMoreApps"); }
void VanteloAndroidImplementation::PlayMoreApps() { Call("playMoreApps"); }
// Position and size are sent as text from MemberName rather than as numbers, so reordering the
// enum members does not disturb the native side but renaming their texts does.
void VanteloAndroidImplementation::RequestBannerAd(SDK::BannerPosition position, SDK::BannerAdSize adSize) {
    Call("requestBannerAd", std::string(SDK::MemberName(position)), std::string(SDK::MemberName(adSize)));
}
void VanteloAndroidImplementation::ShowBannerAd() { Call("showBannerAd"); }
void VanteloAndroidImplementation::HideBannerAd() { Call("hideBannerAd"); }
// Asks the native side by ad type name and treats a missing answer as not available.
bool VanteloAndroidImplementation::IsAdAvailable(SDK::Callbacks::EnumAdType adType) {
    std::string name(SDK::Callbacks::AdTypeName(adType));
    // The native call gets the name with a lowercase first letter and the rest untouched, so a
    // name written "AbcDef" goes out as "abcDef". The cast to unsigned char keeps std::tolower
    // defined for any byte.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return ToBool(Call("isAdAvailable", name));
}
void VanteloAndroidImplementation::SetAdTestDevice(const std::string& deviceId) { Call("setAdTestDevice", deviceId); }
void VanteloAndroidImplementation::ClosedParentalGate(bool) {}  // the gate is native on Android

// ---- configuration ----------------------------------------------------------------------------

void VanteloAndroidImplementation::RequestGameConfig() { Call("requestGameConfig"); }
// The configuration comes back as raw text. This method does no parsing, so a malformed document
// is passed on as it is.
Text VanteloAndroidImplementation::GetConfigAll(bool withSdkConfig) { return Call("getConfigAll", withSdkConfig); }
Text VanteloAndroidImplementation::GetConfigValue(const std::string& key) { return Call("getConfigValue", key); }
// The expiration time is handed over as a 64-bit integer without conversion or a range check, so
// it must already be in the unit the native method uses.
void VanteloAndroidImplementation::RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) {
    Call("requestFirebaseRemoteConfig", cacheExpirationTime);
}
void VanteloAndroidImplementation::SetFirebaseRemoteConfigDefaults(const std::string& defaultValues) {
    Call("setFirebaseRemoteConfigDefaults", defaultValues);
}
// False can mean a stored false, text other than "true", or no answer. Where that difference
// matters, GetStringFirebaseRemoteConfig keeps the raw text.
bool VanteloAndroidImplementation::GetBooleanFirebaseRemoteConfig(const std::string& key, const std::string& ns) {
    return ToBool(Call("getBooleanFirebaseRemoteConfig", key, ns));
}
// Falls back to 0.0 when there is no answer or the text is not entirely a number.
double VanteloAndroidImplementation::GetDoubleFirebaseRemoteConfig(const std::string& key, const std::string& ns) {
    return ToDouble(Call("getDoubleFirebaseRemoteConfig", key, ns), 0.0);
}
// Reads the full 64-bit range. Text with a decimal part, such as "10.0", is not accepted as a
// whole number and gives 0.
int64_t VanteloAndroidImplementation::GetLongFirebaseRemoteConfig(const std::string& key, const std::string& ns) {
    return ToLong(Call("getLongFirebaseRemoteConfig", key, ns), 0);
}
// The one typed getter of this group without a fallback: a missing answer stays nullopt and does
// not turn into an empty string.
Text VanteloAndroidImplementation::GetStringFirebaseRemoteConfig(const std::string& key, const std::string& ns) {
    return Call("getStringFirebaseRemoteConfig", key, ns);
}
Text VanteloAndroidImplementation::GetFirebaseInstanceId() { return Call("getFirebaseInstanceId"); }

// ---- game data and promotions -----------------------------------------------------------------

Text VanteloAndroidImplementation::GetVanteloGameDataFromSdk() { return Call("getVanteloGameData"); }
void VanteloAndroidImplementation::RequestPromotions() { Call("requestPromotions"); }
Text VanteloAndroidImplementation::GetAllPromotions() { return Call("getAllPromotions"); }
Text VanteloAndroidImplementation::GetBundlePromotion(int bundleId) { return Call("getBundlePromotion", bundleId); }
void VanteloAndroidImplementation::ShowPromotionScreen(int promotionId) { Call("showPromotionScreen", promotionId); }

// ---- player data ------------------------------------------------------------------------------

void VanteloAndroidImplementation::RequestUserData() { Call("requestUserData"); }
// This native method takes no arguments and is separate from the tracked event of the same name,
// which SendCustomEventInternal sends through "trackEvent".
void VanteloAndroidImplementation::UpdatePlayerData() { Call("updatePlayerData"); }
Text VanteloAndroidImplementation::GetWalletFromSdk() { return Call("getWallet"); }
Text VanteloAndroidImplementation::GetInventoryFromSdk() { return Call("getInventory"); }
// The transactions arrive already serialised and are passed through without parsing, so the caller
// is responsible for their format.
void VanteloAndroidImplementation::ProcessUserDataTransactions(const std::string& transactions,
                                                               const std::string& reason, const std::string& location,
                                                               const std::string& reasonDetails,
                                                               const std::string& transactionId,
                                                               const std::string& customCallbackId) {
    Call("processUserDataTransactions", transactions, reason, location, reasonDetails, transactionId,
         customCallbackId);
}
// The arguments are positional: id, amount, reason, location, reason details, transaction id,
// callback id. The last five share one type, so an exchanged pair would compile and record wrong
// data.
void VanteloAndroidImplementation::AddCurrencyToWallet(int currencyId, int amount, const std::string& reason,
                                                       const std::string& location, const std::string& reasonDetails,
                                                       const std::string& transactionId,
                                                       const std::string& customCallbackId) {
    Call("addCurrencyToWallet", currencyId, amount, reason, location, reasonDetails, transactionId, customCallbackId);
}
// The direction lies in the method name and not in the sign. The amount is forwarded as given, so
// a subtraction of 5 is passed as 5.
void VanteloAndroidImplementation::SubtractCurrencyFromWallet(int currencyId, int amount, const std::string& reason,
                                                              const std::string& location,
                                                              const std::string& reasonDetails,
                                                              const std::string& transactionId,
                                                              const std::string& customCallbackId) {
    Call("subtractCurrencyFromWallet", currencyId, amount, reason, location, reasonDetails, transactionId,
         customCallbackId);
}
// Follows the same argument layout as the currency calls, with an item id in first place. Neither
// the id nor the amount is checked here.
void VanteloAndroidImplementation::AddItemToInventory(int itemId, int amount, const std::string& reason,
                                                      const std::string& location, const std::string& reasonDetails,
                                                      const std::string& transactionId,
                                                      const std::string& customCallbackId) {
    Call("addItemToInventory", itemId, amount, reason, location, reasonDetails, transactionId, customCallbackId);
}
// Forwards the amount without comparing it with what the player owns; no balance is read before
// the call.
void VanteloAndroidImplementation::SubtractItemFromInventory(int itemId, int amount, const std::string& reason,
                                                             const std::string& location,
                                                             const std::string& reasonDetails,
                                                             const std::string& transactionId,
                                                             const std::string& customCallbackId) {
    Call("subtractItemFromInventory", itemId, amount, reason, location, reasonDetails, transactionId,
         customCallbackId);
}
// Has the native side build the item and rebuilds it here from the returned JSON. The result is
// nullopt when there is no answer and also when the answer does not parse. Nothing is stored by
// this method; AddUniquePlayerItemToInventory is a separate call.
std::optional<UniquePlayerItem> VanteloAndroidImplementation::CreateUniquePlayerItem(int itemId,
                                                                                     const std::string& uniqueId) {
    Text text = Call("createUniqueItem", itemId, uniqueId);
    if (!text) return std::nullopt;
    auto data = JsonHelper::getObjectFromJson<Helpers::PlayerData::UniquePlayerItemData>(*text);
    if (!data) return std::nullopt;
    return UniquePlayerItem(*data);
}

// Converts the item to its plain data record before serialising it. CreateUniquePlayerItem reads
// the same record type, so both directions share one JSON layout.
std::string VanteloAndroidImplementation::UniqueItemJson(const UniquePlayerItem& item) {
    return JsonHelper::getJSONFromObject(Helpers::PlayerData::UniquePlayerItemDataFor(item));
}

// Turns a missing list into an explicit null argument, which keeps the argument count the same
// with and without perks. An empty list is not null and still goes out as JSON text.
engine::NativeArg VanteloAndroidImplementation::PerkItemsArg(const std::vector<PerkItem>* perkItems) {
    if (!perkItems) return nullptr;
    return JsonHelper::getJSONFromObject(*perkItems);
}

// Sends the whole item as JSON instead of only its id. The update and remove calls below use the
// same layout and differ in the native method name.
void VanteloAndroidImplementation::AddUniquePlayerItemToInventory(const UniquePlayerItem& item,
                                                                  const std::string& reason,
                                                                  const std::string& location,
                                                                  const std::string& reasonDetails,
                                                                  const std::string& transactionId,
                                                                  const std::string& customCallbackId) {
    Call("addUniqueItemToInventory", UniqueItemJson(item), reason, location, reasonDetails, transactionId,
         customCallbackId);
}
// The complete state of the item is sent, not a difference, so the item passed in must already
// hold the new values.
void VanteloAndroidImplementation::UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& item,
                                                                       const std::string& reason,
                                                                       const std::string& location,
                                                                       const std::string& reasonDetails,
                                                                       const std::string& transactionId,
                                                                       const std::string& customCallbackId) {
    Call("updateUniqueItemFromInventory", UniqueItemJson(item), reason, location, reasonDetails, transactionId,
         customCallbackId);
}
// Removal also serialises the full item, not just its unique id. The caller's object is const and
// is not changed.
void VanteloAndroidImplementation::RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& item,
                                                                       const std::string& reason,
                                                                       const std::string& location,
                                                                       const std::string& reasonDetails,
                                                                       const std::string& transactionId,
                                                                       const std::string& customCallbackId) {
    Call("removeUniqueItemFromInventory", UniqueItemJson(item), reason, location, reasonDetails, transactionId,
         customCallbackId);
}
// The perk items go between the transaction id and the callback id. A null pointer is allowed and
// keeps that place filled with a null argument.
void VanteloAndroidImplementation::BuyBundle(int bundleId, const std::string& reason, const std::string& location,
                                             const std::string& reasonDetails, const std::string& transactionId,
                                             const std::vector<PerkItem>* perkItems,
                                             const std::string& customCallbackId) {
    Call("buyBundle", bundleId, reason, location, reasonDetails, transactionId, PerkItemsArg(perkItems),
         customCallbackId);
}
// Unlike BuyBundle there is no transaction id, so the perk items follow the reason details
// directly. Copying the argument list from one method to the other would shift the positions.
void VanteloAndroidImplementation::OpenGacha(int gachaId, const std::string& reason, const std::string& location,
                                             const std::string& reasonDetails, const std::vector<PerkItem>* perkItems,
                                             const std::string& customCallbackId) {
    Call("openGacha", gachaId, reason, location, reasonDetails, PerkItemsArg(perkItems), customCallbackId);
}
// The limit is passed on without a range check, and nothing is remembered on this side.
void VanteloAndroidImplementation::SetCurrencyLimit(int currencyId, int limit) {
    Call("setCurrencyLimit", currencyId, limit);
}
void VanteloAndroidImplementation::SetItemLimit(int itemId, int limit) { Call("setItemLimit", itemId, limit); }
void VanteloAndroidImplementation::ResetPlayerData() { Call("resetPlayerData"); }
void VanteloAndroidImplementation::ResetInventory() { Call("resetInventory"); }
void VanteloAndroidImplementation::ResetWallet() { Call("resetWallet"); }
void VanteloAndroidImplementation::ResetData() { Call("resetData"); }

// ---- game state -------------------------------------------------------------------------------

void VanteloAndroidImplementation::SetPrivateGameState(const std::string& privateData) {
    Call("setPrivateGameState", privateData);
}
Text VanteloAndroidImplementation::GetPrivateGameState() { return Call("getPrivateGameState"); }
void VanteloAndroidImplementation::SetPublicGameState(const std::string& publicData) {
    Call("setPublicGameState", publicData);
}
Text VanteloAndroidImplementation::GetPublicGameState() { return Call("getPublicGameState"); }
// The ids must already be the text of a JSON array, because the string is forwarded as it is. The
// method returns nothing; a result is not available when it ends.
void VanteloAndroidImplementation::GetOtherUsersGameState(const std::string& provider,
                                                          const std::string& userIdsJsonArray) {
    Call("getOtherUsersGameState", provider, userIdsJsonArray);
}

// ---- missions ---------------------------------------------------------------------------------

Text VanteloAndroidImplementation::GetContainersConfigurationFromSdk() { return Call("getContainersConfiguration"); }
Text VanteloAndroidImplementation::GetMissionsConfigurationFromSdk() { return Call("getMissionsConfiguration"); }
Text VanteloAndroidImplementation::GetUserAllContainerProgressFromSdk() { return Call("getUserAllContainerProgress"); }
Text VanteloAndroidImplementation::GetUserAllMissionProgressFromSdk() { return Call("getUserAllMissionProgress"); }
void VanteloAndroidImplementation::UpdateContainerAndMissionProgress(const std::string& containers,
                                                                     const std::string& missions,
                                                                     const std::string& reason,
                                                                     const std::string& reasonDetails,
                                                                     const std::string& location,
                                                                     const std::string& transactionId) {
    // The order changes here on purpose: this method takes the reason details before the location,
    // while the native method takes the location first. All are strings, so aligning the call with
    // the signature would compile and exchange the two values.
    Call("updateContainerAndMissionProgress", containers, missions, reason, location, reasonDetails, transactionId);
}
void VanteloAndroidImplementation::UpdateContainerProgress(const std::string& list, const std::string& reason,
                                                           const std::string& reasonDetails,
                                                           const std::string& location,
                                                           const std::string& transactionId) {
    // Location is again moved ahead of the reason details for the native side. The list is text
    // that the caller has already serialised.
    Call("updateContainerProgress", list, reason, location, reasonDetails, transactionId);
}
void VanteloAndroidImplementation::UpdateMissionProgress(const std::string& list, const std::string& reason,
                                                         const std::string& reasonDetails, const std::string& location,
                                                         const std::string& transactionId) {
    // Uses the same native argument order as the container call: list, reason, location, reason
    // details, transaction id.
    Call("updateMissionProgress", list, reason, location, reasonDetails, transactionId);
}
void VanteloAndroidImplementation::ClaimContainersReward(const std::string& list, const std::string& reason,
                                                         const std::string& reasonDetails, const std::string& location,
                                                         const std::string& transactionId) {
    // Claiming follows the layout of the progress updates, including the exchanged location and
    // reason details. No check is made here that the containers are complete.
    Call("claimContainersReward", list, reason, location, reasonDetails, transactionId);
}
void VanteloAndroidImplementation::ClaimMissionsReward(const std::string& list, const std::string& reason,
                                                       const std::string& reasonDetails, const std::string& location,
                                                       const std::string& transactionId) {
    // Keeps the same native order as the container claim. The method returns nothing, so it does
    // not tell the caller whether a reward was granted.
    Call("claimMissionsReward", list, reason, location, reasonDetails, transactionId);
}
void VanteloAndroidImplementation::ResetMissionData() { Call("resetMissionData"); }

// ---- login and user-data synchronisation ------------------------------------------------------

void VanteloAndroidImplementation::UserLogin(const std::string& socialId, const std::string& socialProvider,
                                             const std::string& socialToken,
                                             const Json::ObjectDictionary* socialValidationData) {
    // Absent validation data becomes an empty JSON object, so the native login gets four string
    // arguments and no null.
    const std::string validation =
        socialValidationData ? JsonHelper::DictToJSONObject(*socialValidationData)->Print() : "{}";
    Call("userLogin", socialId, socialProvider, socialToken, validation);
}
void VanteloAndroidImplementation::UserLogout(bool global) { Call("userLogout", global); }
void VanteloAndroidImplementation::UserPlayAsGuest() { Call("userPlayAsGuest"); }
// A missing answer counts as not logged in, because ToBool gives false for it.
bool VanteloAndroidImplementation::IsLoggedIn() { return ToBool(Call("isLoggedIn")); }
void VanteloAndroidImplementation::ShowUnauthorizedDialog(const std::string& title, const std::string& message,
                                                          const std::string& loginText,
                                                          const std::string& playAsGuestText) {
    Call("showUnauthorizedDialog", title, message, loginText, playAsGuestText);
}
// Merge data and merge type are both strings and are forwarded unchecked, data first.
// ShowMergeFailedDialog takes the same pair in the same order.
void VanteloAndroidImplementation::MergeUserData(const std::string& mergeData, const std::string& mergeType) {
    Call("mergeUserData", mergeData, mergeType);
}
// The button texts are positional: local, remote, then merge. Exchanging two of them would put a
// label on the wrong choice without a compile error.
void VanteloAndroidImplementation::ShowMergeConflictDialog(const std::string& title, const std::string& message,
                                                           const std::string& localButtonText,
                                                           const std::string& remoteButtonText,
                                                           const std::string& mergeButtonText) {
    Call("showMergeConflictDialog", title, message, localButtonText, remoteButtonText, mergeButtonText);
}
// Passes three arguments. The count matters, because ShowMergeFailedDialog uses the same native
// name with five.
void VanteloAndroidImplementation::ShowSyncErrorDialog(const std::string& title, const std::string& message,
                                                       const std::string& startMergeButtonText) {
    Call("showSyncErrorDialog", title, message, startMergeButtonText);
}
void VanteloAndroidImplementation::ShowMergeFailedDialog(const std::string& title, const std::string& message,
                                                         const std::string& retryButtonText,
                                                         const std::string& mergeData, const std::string& mergeType) {
    // The native side has one dialog method for both, told apart by the argument count.
    Call("showSyncErrorDialog", title, message, retryButtonText, mergeData, mergeType);
}
void VanteloAndroidImplementation::ShowNativeDialog(const std::string& title, const std::string& message,
                                                    const std::string& buttonText) {
    Call("showNativeDialog", title, message, buttonText);
}

// ---- other services ---------------------------------------------------------------------------

Text VanteloAndroidImplementation::GetImagePath(const std::string& url) { return Call("getImagePath", url); }
// The id and the image type are handed over together with the address, in this order. The method
// returns before any outcome is known to the caller.
void VanteloAndroidImplementation::RequestImage(const std::string& url, int id, const std::string& imageType) {
    Call("requestImage", url, id, imageType);
}
void VanteloAndroidImplementation::ClearDiskCache() { Call("clearDiskCache"); }
void VanteloAndroidImplementation::PreloadItemAndBundleImages() { Call("preloadItemAndBundleImages"); }
void VanteloAndroidImplementation::RequestSplashScreen(const std::string& type) { Call("requestSplashScreen", type); }
void VanteloAndroidImplementation::ShowSplashScreen() { Call("showSplashScreen"); }
void VanteloAndroidImplementation::RequestDailyBonus() { Call("requestDailyBonus"); }
void VanteloAndroidImplementation::ShowDailyBonusNative() { Call("showDailyBonus"); }
// Works in two steps: the answer is parsed into the plain record, and the DailyBonus object is
// then built from that record. No answer and unreadable JSON both end as nullopt.
std::optional<Helpers::DailyBonuses::DailyBonus> VanteloAndroidImplementation::GetDailyBonusConfig() {
    Text text = Call("getDailyBonusConfig");
    if (!text) return std::nullopt;
    auto record = JsonHelper::getObjectFromJson<Helpers::DailyBonuses::VanteloDailyBonus>(*text);
    if (!record) return std::nullopt;
    return Helpers::DailyBonuses::DailyBonus(*record);
}
void VanteloAndroidImplementation::CollectDailyBonus() { Call("collectDailyBonus"); }
void VanteloAndroidImplementation::RequestServerTime() { Call("requestServerTime"); }
void VanteloAndroidImplementation::RequestTieredEvents() { Call("requestTieredEvents"); }
Text VanteloAndroidImplementation::GetAllTieredEvents() { return Call("getAllTieredEvents"); }
// The parsed record is returned directly, without the wrapping step used for daily bonuses. A
// failed parse therefore reaches the caller as an empty optional, just like a missing answer.
std::optional<SDK::Callbacks::TieredEventProgress> VanteloAndroidImplementation::GetTieredEventProgress(
    int tieredEventId) {
    Text text = Call("getTieredEventProgress", tieredEventId);
    if (!text) return std::nullopt;
    return JsonHelper::getObjectFromJson<SDK::Callbacks::TieredEventProgress>(*text);
}
void VanteloAndroidImplementation::ShowTieredEventProgress(int tieredEventId) {
    Call("showTieredEventProgress", tieredEventId);
}
// The native name is the singular "claimTierReward", since one tier is claimed per call. The event
// id precedes the tier id, and as both are int an exchange would go unnoticed by the compiler.
void VanteloAndroidImplementation::ClaimTierRewards(int tieredEventId, int tierId) {
    Call("claimTierReward", tieredEventId, tierId);
}
void VanteloAndroidImplementation::ClaimToken(const std::string& token, const std::string& rewardType) {
    Call("claimToken", token, rewardType);
}
void VanteloAndroidImplementation::RequestAssetBundles() { Call("requestAssetBundles"); }
// The native method is "getAssetBundles", without the "All" used here. The list comes back as
// unparsed text.
Text VanteloAndroidImplementation::GetAllAssetBundles() { return Call("getAssetBundles"); }
void VanteloAndroidImplementation::RequestLocalization(const std::string& locale, bool fallbackToDefaultLocale) {
    Call("requestLocalization", locale, fallbackToDefaultLocale);
}
// The default value is passed to the native side and not applied here. If the call gives no text,
// the result is nullopt and not defaultValue, so callers need their own last resort.
Text VanteloAndroidImplementation::GetLocalization(const std::string& key, const std::string& defaultValue) {
    return Call("getLocalization", key, defaultValue);
}
// Positional arguments go as JSON text under a different native name, so this overload is not told
// apart by argument count. The order of the vector is the order the native side receives.
Text VanteloAndroidImplementation::GetLocalization(const std::string& key, const std::string& defaultValue,
                                                   const std::vector<std::string>& args) {
    return Call("getLocalizationArgs", key, defaultValue, JsonHelper::getJSONFromObject(args));
}
// Named arguments use a third native method, with the map serialised to JSON. As in the other
// overloads, a missing answer stays nullopt.
Text VanteloAndroidImplementation::GetLocalization(const std::string& key, const std::string& defaultValue,
                                                   const StringMap& args) {
    return Call("getLocalizationMap", key, defaultValue, JsonHelper::getJSONFromObject(args));
}
// The tags are sent as one JSON text argument, so an empty list still fills the second position.
void VanteloAndroidImplementation::ShowHelpCenterWebview(const std::string& url,
                                                         const std::vector<std::string>& tags) {
    Call("showZendeskWebViewHelpCenter", url, JsonHelper::getJSONFromObject(tags));
}
// Two pairs are easy to exchange here: the reject and later texts at the start, and the trigger
// and later counts at the end. Both counts are forwarded without a range check.
void VanteloAndroidImplementation::ShowAppRatePopup(const std::string& rejectText, const std::string& laterText,
                                                    const std::string& message, const std::string& feedbackUrl,
                                                    int triggerCount, int laterCount) {
    Call("showAppRatePopup", rejectText, laterText, message, feedbackUrl, triggerCount, laterCount);
}

}  // namespace VanteloSDK::Base::Implementations
