/*
 * Every override has the same route to the native side: arguments go through the variadic Call,
 * which packs them into one list, and on to CallNativeMethod, which answers with a Text that may
 * be null. Operations with a typed result need a further step, since bool, int, int64_t and double
 * have no null of their own; the To... conversions supply that step. Structured arguments cross as
 * JSON text, built by EscapedJson and UniqueItemJson. The class declares no fields, so whatever an
 * operation changes lives in the base or on the native side.
 */
#pragma once
// The Android implementation: every operation calls one named method of the native component
// through the engine's NativeBridge, with its arguments in the native order, and converts the
// text result.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Platform.h"
#include "sdk/core/VanteloImplementationBase.h"

namespace VanteloSDK::Base::Implementations {

// Apart from the static helpers, each method here overrides a virtual of the base, so a changed
// signature must change in the base as well or the override no longer compiles. The helpers need
// no object, which lets code without an instance use the same call path and conversions.
class VanteloAndroidImplementation : public VanteloImplementationBase {
public:
    // Calls the method; a call that fails as one returning a string is repeated without result
    // and gives null. Without a native bridge nothing is called and the answer is null.
    static Text CallNativeMethod(std::string_view method, std::span<const engine::NativeArg> args = {});
    // Each argument must be something a NativeArg can be constructed from; any other type fails at
    // compile time, not during the call. The method name is only text, so neither a misspelt name
    // nor a wrong argument count is caught by the compiler.
    template <typename... Args>
    static Text Call(std::string_view method, Args&&... args) {
        // An empty pack skips the array and relies on the default empty span of CallNativeMethod.
        // The test is made at compile time, so only one branch is instantiated for a given
        // argument list.
        if constexpr (sizeof...(Args) == 0) {
            return CallNativeMethod(method);
        } else {
            // Braced initialisation runs left to right, so the list keeps the caller's order:
            // Call("m", 7, true) gives two elements, 7 first and true second. The native method
            // receives them by position, so that order matters.
            const std::array<engine::NativeArg, sizeof...(Args)> list{engine::NativeArg(std::forward<Args>(args))...};
            // The span only points into the local array, which ends with this function.
            // CallNativeMethod may use it during the call but must not keep it for later.
            return CallNativeMethod(method, list);
        }
    }

    // Result conversions: "true" in any letter case; decimal numbers; fallback on null or junk.
    static bool ToBool(const Text& text);
    // The caller chooses the fallback, so it should be a value the native method would not return
    // itself: with -1, the text "12" gives 12 and null gives -1, but a real "-1" looks the same as
    // a failure.
    static int ToInt(const Text& text, int fallback);
    // Needed for the two int64_t results, GetFeaturesVersionId and GetLongFirebaseRemoteConfig; a
    // value above 2147483647 does not fit the int of ToInt.
    static int64_t ToLong(const Text& text, int64_t fallback);
    static double ToDouble(const Text& text, double fallback);
    // The text an "updatePlayerData" entry travels as: its JSON with every '"' escaped.
    static std::string EscapedJson(const Json::ObjectDictionary& dict);

    // ---- start-up, identity, consent and device ----
    void SetPluginInformation(const std::string& pluginName, const std::string& pluginVersion) override;
    void SetCustomBundleId(const std::string& bundleId) override;
    // externalIds is a pointer, so a caller without ids can pass null; the two flags are both bool
    // and can be swapped without a compiler error.
    void VanteloInit(bool withPrivacyPolicy, bool coppaEnabled, const StringMap* externalIds) override;
    void RegisterDevice() override;
    void CheckAgeGate(bool shouldBlock, int requiredAge) override;
    void CheckPrivacyPolicy() override;
    void ShowPrivacyPolicySettings() override;
    void SavePrivValue(int priv) override;
    // An int cannot carry null, so a call that got no answer still shows up here as some number.
    int GetPrivValue() override;
    void SetUserId(const std::string& providerId, const std::string& userId) override;
    // Null is a possible result of the Text getters, for instance when there is no native bridge,
    // so callers test for it before using the string.
    Text GetUserId() override;
    Text GetUserProvider() override;
    Text GetDeviceId() override;
    Text GetVanteloUserId() override;
    void ConfirmUserIdChange() override;
    void AddExternalId(const std::string& externalPartner, const std::string& id) override;
    void RemoveExternalId(const std::string& externalPartner) override;
    int64_t GetFeaturesVersionId(const std::string& featureName) override;
    void SetProductionEnvironment() override;
    void SetStagingEnvironment() override;
    void RequestDangerousPermission(const std::string& permission, const std::string& rationale,
                                    const std::string& denyRationale) override;
    void ShowAppSettings() override;
    void RequestATTPermission() override;
    void EnablePushNotifications() override;
    void DisablePushNotifications() override;
    void RecordFPSValue(double fpsValue) override;
    void RecordCustomException(const std::string& name, const std::string& reason,
                               const std::string& stackTraceString) override;
    // The lower-case spelling of clearLog and getLog has to match the base exactly; renaming them
    // here alone breaks the override.
    void clearLog() override;
    Text getLog() override;

    // ---- tracking ----
    using VanteloImplementationBase::SendCustomEventInternal;
    // Declaring this overload would hide the base's other SendCustomEventInternal overloads from
    // calls made through this class; the using declaration above keeps them visible. parameters
    // may be null, unlike the event name.
    void SendCustomEventInternal(const std::string& eventName, const Json::ObjectDictionary* parameters) override;

    // ---- adverts ----
    void RequestRewardVideo(const std::string& location, const std::string& rewardType) override;
    void PlayRewardVideo(const std::string& location, const std::string& rewardType) override;
    void RequestInterstitial() override;
    void PlayInterstitial(const std::string& provider) override;
    void RequestMoreApps() override;
    void PlayMoreApps() override;
    void RequestBannerAd(SDK::BannerPosition position, SDK::BannerAdSize adSize) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    // A bool has no third state, so the caller cannot tell a missing native answer from a real
    // one.
    bool IsAdAvailable(SDK::Callbacks::EnumAdType adType) override;
    void SetAdTestDevice(const std::string& deviceId) override;
    void ClosedParentalGate(bool pass) override;

    // ---- configuration ----
    void RequestGameConfig() override;
    Text GetConfigAll(bool withSdkConfig) override;
    Text GetConfigValue(const std::string& key) override;
    void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) override;
    void SetFirebaseRemoteConfigDefaults(const std::string& defaultValues) override;
    // Of the four typed getters for remote values, only the string one can report null; the bool,
    // double and int64_t ones must always return some value.
    bool GetBooleanFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override;
    double GetDoubleFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override;
    int64_t GetLongFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override;
    Text GetStringFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override;
    Text GetFirebaseInstanceId() override;

    // ---- game data and promotions ----
    Text GetVanteloGameDataFromSdk() override;
    // Nothing comes back from this call, neither data nor a sign of success; GetAllPromotions is
    // the separate read.
    void RequestPromotions() override;
    Text GetAllPromotions() override;
    Text GetBundlePromotion(int bundleId) override;
    void ShowPromotionScreen(int promotionId) override;

    // ---- player data ----
    void RequestUserData() override;
    void UpdatePlayerData() override;
    Text GetWalletFromSdk() override;
    Text GetInventoryFromSdk() override;
    // The transactions arrive as one string, so the caller has already put them into text form.
    void ProcessUserDataTransactions(const std::string& transactions, const std::string& reason,
                                     const std::string& location, const std::string& reasonDetails,
                                     const std::string& transactionId, const std::string& customCallbackId) override;
    // Across the player-data calls the order is reason, location, reasonDetails, while the mission
    // calls use reason, reasonDetails, location. All are strings, so a mix-up compiles and sends
    // the values in the wrong places. The two leading ints carry the same risk: (3, 50, ...) means
    // currency 3, amount 50.
    void AddCurrencyToWallet(int currencyId, int amount, const std::string& reason, const std::string& location,
                             const std::string& reasonDetails, const std::string& transactionId,
                             const std::string& customCallbackId) override;
    void SubtractCurrencyFromWallet(int currencyId, int amount, const std::string& reason, const std::string& location,
                                    const std::string& reasonDetails, const std::string& transactionId,
                                    const std::string& customCallbackId) override;
    void AddItemToInventory(int itemId, int amount, const std::string& reason, const std::string& location,
                            const std::string& reasonDetails, const std::string& transactionId,
                            const std::string& customCallbackId) override;
    void SubtractItemFromInventory(int itemId, int amount, const std::string& reason, const std::string& location,
                                   const std::string& reasonDetails, const std::string& transactionId,
                                   const std::string& customCallbackId) override;
    // The result may be empty, so it has to be tested before it is passed to the add, update or
    // remove call below, which take a reference to a real item.
    std::optional<UniquePlayerItem> CreateUniquePlayerItem(int itemId, const std::string& uniqueId) override;
    void AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem, const std::string& reason,
                                        const std::string& location, const std::string& reasonDetails,
                                        const std::string& transactionId,
                                        const std::string& customCallbackId) override;
    // The item travels as JSON text made at the time of the call, so later edits to the C++ object
    // do not reach the native side until it is sent again.
    void UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem, const std::string& reason,
                                             const std::string& location, const std::string& reasonDetails,
                                             const std::string& transactionId,
                                             const std::string& customCallbackId) override;
    void RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem, const std::string& reason,
                                             const std::string& location, const std::string& reasonDetails,
                                             const std::string& transactionId,
                                             const std::string& customCallbackId) override;
    void BuyBundle(int bundleId, const std::string& reason, const std::string& location,
                   const std::string& reasonDetails, const std::string& transactionId,
                   const std::vector<PerkItem>* perkItems, const std::string& customCallbackId) override;
    // Unlike BuyBundle, this takes no transactionId, so perkItems directly follows reasonDetails.
    void OpenGacha(int gachaId, const std::string& reason, const std::string& location,
                   const std::string& reasonDetails, const std::vector<PerkItem>* perkItems,
                   const std::string& customCallbackId) override;
    void SetCurrencyLimit(int currencyId, int limit) override;
    void SetItemLimit(int itemId, int limit) override;
    void ResetPlayerData() override;
    void ResetInventory() override;
    void ResetWallet() override;
    void ResetData() override;

    // ---- game state ----
    void SetPrivateGameState(const std::string& privateData) override;
    Text GetPrivateGameState() override;
    void SetPublicGameState(const std::string& publicData) override;
    Text GetPublicGameState() override;
    // The one Get method in this class that returns nothing: the other users' states are not
    // available when it returns.
    void GetOtherUsersGameState(const std::string& provider, const std::string& userIdsJsonArray) override;

    // ---- missions ----
    Text GetContainersConfigurationFromSdk() override;
    Text GetMissionsConfigurationFromSdk() override;
    Text GetUserAllContainerProgressFromSdk() override;
    Text GetUserAllMissionProgressFromSdk() override;
    // Here reasonDetails comes before location, the reverse of the wallet and inventory calls; the
    // container list comes before the mission list, and both are plain strings.
    void UpdateContainerAndMissionProgress(const std::string& containerProgressList,
                                           const std::string& missionProgressList, const std::string& reason,
                                           const std::string& reasonDetails, const std::string& location,
                                           const std::string& transactionId) override;
    void UpdateContainerProgress(const std::string& containerProgressList, const std::string& reason,
                                 const std::string& reasonDetails, const std::string& location,
                                 const std::string& transactionId) override;
    void UpdateMissionProgress(const std::string& missionProgressList, const std::string& reason,
                               const std::string& reasonDetails, const std::string& location,
                               const std::string& transactionId) override;
    void ClaimContainersReward(const std::string& containerProgressList, const std::string& reason,
                               const std::string& reasonDetails, const std::string& location,
                               const std::string& transactionId) override;
    void ClaimMissionsReward(const std::string& missionProgressList, const std::string& reason,
                             const std::string& reasonDetails, const std::string& location,
                             const std::string& transactionId) override;
    void ResetMissionData() override;

    // ---- login and user-data synchronisation ----
    void UserLogin(const std::string& socialId, const std::string& socialProvider, const std::string& socialToken,
                   const Json::ObjectDictionary* socialValidationData) override;
    void UserLogout(bool global) override;
    void UserPlayAsGuest() override;
    bool IsLoggedIn() override;
    void ShowUnauthorizedDialog(const std::string& title, const std::string& message, const std::string& loginText,
                                const std::string& playAsGuestText) override;
    void MergeUserData(const std::string& mergeData, const std::string& mergeType) override;
    void ShowMergeConflictDialog(const std::string& title, const std::string& message,
                                 const std::string& localButtonText, const std::string& remoteButtonText,
                                 const std::string& mergeButtonText) override;
    void ShowSyncErrorDialog(const std::string& title, const std::string& message,
                             const std::string& startMergeButtonText) override;
    // Besides the dialog texts it takes mergeData and mergeType, the same pair that MergeUserData
    // needs.
    void ShowMergeFailedDialog(const std::string& title, const std::string& message,
                               const std::string& retryButtonText, const std::string& mergeData,
                               const std::string& mergeType) override;
    void ShowNativeDialog(const std::string& title, const std::string& message, const std::string& buttonText) override;

    // ---- other services ----
    Text GetImagePath(const std::string& url) override;
    void RequestImage(const std::string& url, int id, const std::string& imageType) override;
    void ClearDiskCache() override;
    void PreloadItemAndBundleImages() override;
    void RequestSplashScreen(const std::string& type) override;
    void ShowSplashScreen() override;
    void RequestDailyBonus() override;
    void ShowDailyBonusNative() override;
    // Empty is a separate answer from a bonus with default fields, so callers check the optional
    // before reading it.
    std::optional<Helpers::DailyBonuses::DailyBonus> GetDailyBonusConfig() override;
    void CollectDailyBonus() override;
    void RequestServerTime() override;
    void RequestTieredEvents() override;
    Text GetAllTieredEvents() override;
    std::optional<SDK::Callbacks::TieredEventProgress> GetTieredEventProgress(int tieredEventId) override;
    void ShowTieredEventProgress(int tieredEventId) override;
    // Event first, tier second: (12, 3) means tier 3 of event 12, and swapped ints would still
    // compile.
    void ClaimTierRewards(int tieredEventId, int tierId) override;
    void ClaimToken(const std::string& token, const std::string& rewardType) override;
    void RequestAssetBundles() override;
    Text GetAllAssetBundles() override;
    void RequestLocalization(const std::string& locale, bool fallbackToDefaultLocale) override;
    Text GetLocalization(const std::string& key, const std::string& defaultValue) override;
    // The type of the last argument selects the overload: a vector supplies values by position, a
    // StringMap by key. All three forms are declared in this class, so no using declaration is
    // needed to keep them visible.
    Text GetLocalization(const std::string& key, const std::string& defaultValue,
                         const std::vector<std::string>& args) override;
    Text GetLocalization(const std::string& key, const std::string& defaultValue, const StringMap& args) override;
    void ShowHelpCenterWebview(const std::string& url, const std::vector<std::string>& tags) override;
    void ShowAppRatePopup(const std::string& rejectText, const std::string& laterText, const std::string& message,
                          const std::string& feedbackUrl, int triggerCount, int laterCount) override;

private:
    // The unique item's JSON as the inventory calls send it.
    static std::string UniqueItemJson(const UniquePlayerItem& item);
    // Serves the two operations with a perkItems pointer, BuyBundle and OpenGacha, so a null list
    // is turned into a native argument in one place and the same way for both.
    static engine::NativeArg PerkItemsArg(const std::vector<PerkItem>* perkItems);
};

}  // namespace VanteloSDK::Base::Implementations
