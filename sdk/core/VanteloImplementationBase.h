/*
 * Declares the hub between the SDK's helper objects and the platform layer. It implements three
 * interfaces at once: the callback objects reach it as CallbackHost, the data holders as
 * DataNative and the service helpers as ServicesNative. Calls from them land on pure virtual
 * operations that a derived class fills in, while shared logic sits in ordinary methods built on
 * those operations. Operations named Request return void, so a caller gets no result from the call
 * itself. The constructor registers the object with the data and service interfaces, and the
 * destructor withdraws it if it is still the current one.
 */
#pragma once
// The SDK's implementation object: one per process, created on the first use of Vantelo. Every
// outgoing call to the native component passes through it; it owns the callback objects and the
// data holders, and carries the platform-independent services (privacy value mapping, privacy
// tracking event, crash reporting, start of the in-game consent screens).
//
// Design decisions
// - The native operations are pure virtual here and implemented once per platform; only the
//   Android implementation exists (VanteloAndroidImplementation). They are grouped as the native
//   component groups them.
// - Results the native side gives as text are std::optional<std::string>: empty is a null answer.
// - The in-game consent screens hook in through the Show... functions below; until they are set
//   the in-game paths create their screen (when a template is set) and show nothing on it.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/callbacks/ATTrackingCallbacks.h"
#include "sdk/callbacks/AdvertisementCallbacks.h"
#include "sdk/callbacks/AgeGateCallbacks.h"
#include "sdk/callbacks/AssetBundlesCallbacks.h"
#include "sdk/callbacks/CallbackHost.h"
#include "sdk/callbacks/ConfigCallbacks.h"
#include "sdk/callbacks/DailyBonusCallbacks.h"
#include "sdk/callbacks/DeepLinkCallbacks.h"
#include "sdk/callbacks/EnumAdType.h"
#include "sdk/callbacks/GameDataCallbacks.h"
#include "sdk/callbacks/ImageLoadingCallbacks.h"
#include "sdk/callbacks/InitializationCallbacks.h"
#include "sdk/callbacks/LocalizationCallbacks.h"
#include "sdk/callbacks/MissionsCallbacks.h"
#include "sdk/callbacks/PrivacyPolicyCallbacks.h"
#include "sdk/callbacks/PromotionsCallbacks.h"
#include "sdk/callbacks/ServerTimeCallbacks.h"
#include "sdk/callbacks/SocialLoginCallbacks.h"
#include "sdk/callbacks/SplashScreenCallbacks.h"
#include "sdk/callbacks/TieredEventsCallbacks.h"
#include "sdk/callbacks/UserDataCallbacks.h"
#include "sdk/core/VanteloTypes.h"
#include "sdk/data/DataNative.h"
#include "sdk/data/MissionDataHelper.h"
#include "sdk/data/MissionsConfigurationHelper.h"
#include "sdk/data/PlayerDataHelper.h"
#include "sdk/data/PlayerDataRecords.h"
#include "sdk/data/PromotionsHelper.h"
#include "sdk/data/VanteloGameDataHelper.h"
#include "sdk/json/ObjectDictionary.h"
#include "sdk/services/AssetBundlesHelper.h"
#include "sdk/services/DailyBonusHelper.h"
#include "sdk/services/FirebaseRemoteConfigHelper.h"
#include "sdk/services/ServicesNative.h"

namespace engine {
// Forward declarations are enough here, because this header uses the two types just as references
// and inside a std::shared_ptr. Code that touches their members has to include the full headers.
class GameObject;
class Sprite;
}  // namespace engine

namespace VanteloSDK::Base::Implementations {

using Text = std::optional<std::string>;
using StringMap = std::map<std::string, std::string>;
using Helpers::PlayerData::PerkItem;
using Helpers::PlayerData::UniquePlayerItem;

// One frame of a parsed stack trace: "class", "method", "file", "line".
using StackFrame = std::map<std::string, std::string>;

// A typed reader over the remote-configuration calls; a new one per GetFirebaseRemoteConfig().
using FirebaseRemoteConfig = Helpers::RemoteConfig::FirebaseRemoteConfigHelper;

// Several callback members hold on to this object as their host, and DataNative and ServicesNative
// keep a pointer to it as their current instance. Its address therefore has to stay the same for
// its whole life. The class stays abstract: a platform class must override the remaining pure
// virtual operations before an object can be made.
class VanteloImplementationBase : public SDK::Callbacks::CallbackHost,
                                  public Helpers::DataNative,
                                  public Helpers::ServicesNative {
public:
    VanteloImplementationBase();
    ~VanteloImplementationBase() override;
    // A copy would carry callback objects that were set up with the source as their host. Deleting
    // the copy operations also keeps the compiler from adding move operations, so the object
    // cannot be moved either.
    VanteloImplementationBase(const VanteloImplementationBase&) = delete;
    VanteloImplementationBase& operator=(const VanteloImplementationBase&) = delete;

    // ---- constants ---------------------------------------------------------------------------
    static constexpr const char* PluginName = "Brawlmoor Engine";
    // This and the two platform versions below are separate constants with the same text. Nothing
    // ties them together, so a version change has to be made in each one.
    static constexpr const char* PluginVersion = "4.2.1";
    static constexpr const char* AndroidVersion = "4.2.1";
    static constexpr const char* iOSVersion = "4.2.1";
    static constexpr const char* MonoFilenameUnknownString = "<filename unknown>";
    // Matches an argument list with at most one whitespace character before it. The middle part is
    // greedy and runs to the last closing bracket: in "Move (int x)" the match is " (int x)".
    static constexpr const char* FrameArgsRegex = R"(\s?\(.*\))";
    // The class group is greedy and the method group admits no dot, so the split falls at the last
    // dot before the arguments. "Game.Player.Move (int x)" gives class "Game.Player" and method
    // "Move". The named groups are not part of std::regex's grammar, so this pattern needs a regex
    // library that knows them, or has to be rewritten first.
    static constexpr const char* FrameRegexWithoutFileInfo = R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\))";
    // Adds a file and line after the argument list. The greedy part before the separator runs to
    // the last slash, backslash or bar, so the file group holds the bare name without its
    // directories. "Game.Player.Move (int x) in /src/Player.cpp:42" gives file "Player.cpp" and
    // line "42". A frame without the ":number" part does not match.
    static constexpr const char* FrameRegexWithFileInfo =
        R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\) .*[/|\\](?<file>.+):(?<line>\d+))";

    // ---- callback objects (one per service, for the process life) -----------------------------
    SDK::Callbacks::AdvertisementCallbacks advertisementCallbacks;
    // The callback objects are declared ahead of the data holders, so they are built first and
    // destroyed last. The constructor hands the host to nine of them, and the others are
    // default-constructed. A new callback class that needs settings or native calls has to be
    // added to that initialiser list, in declaration order.
    SDK::Callbacks::AssetBundlesCallbacks assetBundlesCallbacks;
    SDK::Callbacks::ConfigCallbacks configCallbacks;
    SDK::Callbacks::DailyBonusCallbacks dailyBonusCallbacks;
    SDK::Callbacks::DeepLinkCallbacks deepLinkCallbacks;
    SDK::Callbacks::GameDataCallbacks gameDataCallbacks;
    // LoadImage fires this object's image event after a successful load and stays silent on
    // failure, when its false result is the sole sign.
    SDK::Callbacks::ImageLoadingCallbacks imageLoadingCallbacks;
    SDK::Callbacks::InitializationCallbacks initializationCallbacks;
    SDK::Callbacks::MissionsCallbacks missionsCallbacks;
    SDK::Callbacks::AgeGateCallbacks ageGateCallbacks;
    SDK::Callbacks::PrivacyPolicyCallbacks privacyPolicyCallbacks;
    SDK::Callbacks::PromotionsCallbacks promotionsCallbacks;
    SDK::Callbacks::ServerTimeCallbacks serverTimeCallbacks;
    SDK::Callbacks::SocialLoginCallbacks socialLoginCallbacks;
    SDK::Callbacks::SplashScreenCallbacks splashScreenCallbacks;
    SDK::Callbacks::TieredEventsCallbacks tieredEventsCallbacks;
    // Besides its own events it takes the per-request callbacks that the data holders register
    // through AddCustomCallback.
    SDK::Callbacks::UserDataCallbacks userDataCallbacks;
    SDK::Callbacks::ATTrackingCallbacks atTrackingCallbacks;
    SDK::Callbacks::LocalizationCallbacks localizationCallbacks;

    // ---- state -------------------------------------------------------------------------------
    StringMap ExternalIds;
    // CheckAgeGateInGame overwrites this and requiredAge at its start, then passes both to
    // showAgeGate. They describe the latest request, not the player's answer.
    bool shouldBlock = false;  // for the in-game age gate
    int requiredAge = 0;
    // firePermissionResponse raises this with a reference to its own local object. A listener that
    // wants the response later must copy it. Text that does not parse into a response raises
    // nothing.
    engine::Event<const SDK::PermissionResponse&> OnPermissionResponse;

    // The in-game consent screens (set by the consent screens' code): told to show the age gate
    // on its screen object, the privacy main screen (with its open id), and the privacy settings.
    static inline std::function<void(engine::GameObject& screen, bool shouldBlock, int requiredAge)> showAgeGate;
    // The hooks are static, so they can be set before an implementation object exists, and they
    // are shared by whichever object is current. CheckPrivacyPolicyInGame passes 0 as the open id
    // and skips the call while the hook is empty.
    static inline std::function<void(engine::GameObject& screen, int openId)> showPrivacyMainScreen;
    static inline std::function<void(engine::GameObject& screen)> showPrivacySettingsScreen;
    // Loads a local image file into a texture (set by the rendering side); null when unavailable.
    static inline std::function<std::shared_ptr<engine::Sprite>(const std::string& path)> imageLoader;

    // ---- data holders ------------------------------------------------------------------------
    Helpers::GameData::VanteloGameDataHelper& GetGameDataObject() override { return *GameDataObject; }
    // These getters hand out references to objects owned by the unique pointers below and do not
    // check for null. A reference lasts as long as the holder it came from, so callers should not
    // keep one beyond the life of this object.
    Helpers::PlayerData::PlayerDataHelper& GetPlayerDataObject() override { return *PlayerDataObject; }
    Helpers::Missions::MissionsConfigurationHelper& GetMissionsConfigurationObject() override {
        return *MissionsConfigurationObject;
    }
    Helpers::Missions::MissionDataHelper& GetMissionDataObject() override { return *MissionDataObject; }
    Helpers::GameData::PromotionsHelper& GetPromotionsObject() override { return *PromotionsObject; }
    // The data holders' per-request callbacks go to the user-data callbacks.
    std::string AddCustomCallback(const SDK::Callbacks::UserDataCallbackActionPtr& action) override {
        // The id is read after the registration, so an id assigned during it would be in the
        // result. A null action is still passed on, and the caller then gets an empty id.
        userDataCallbacks.AddCustomCallback(action);
        return action ? action->CallbackId : std::string();
    }
    Helpers::AssetBundles::AssetBundlesHelper& GetAssetBundlesObject() override { return *AssetBundlesObject; }
    // The daily-bonus component on the SDK object, or null before a bonus was announced.
    Helpers::DailyBonuses::DailyBonusHelper* GetDailyBonusHelper() const { return DailyBonusHelper.get(); }

    // The constructor fills this and the five holders that follow, and nothing in this class
    // resets them. The getters above rely on that: emptying one of these public pointers would
    // make its getter dereference null.
    std::unique_ptr<Helpers::GameData::VanteloGameDataHelper> GameDataObject;
    std::unique_ptr<Helpers::PlayerData::PlayerDataHelper> PlayerDataObject;
    std::unique_ptr<Helpers::Missions::MissionsConfigurationHelper> MissionsConfigurationObject;
    std::unique_ptr<Helpers::Missions::MissionDataHelper> MissionDataObject;
    std::unique_ptr<Helpers::GameData::PromotionsHelper> PromotionsObject;
    std::unique_ptr<Helpers::AssetBundles::AssetBundlesHelper> AssetBundlesObject;
    // Unlike the holders above, this one may be null. AddDailyBonusHelper fills it with a
    // component created on the Vantelo game object, so it is the game object's AddComponent that
    // makes the helper, not this class. AddDailyBonusHelper also tests it to avoid adding a second
    // component.
    engine::Ptr<Helpers::DailyBonuses::DailyBonusHelper> DailyBonusHelper;

    // ==== native operations ====================================================================
    // ---- start-up, identity, consent and device ----
    virtual void SetPluginInformation(const std::string& pluginName, const std::string& pluginVersion) = 0;
    virtual void SetCustomBundleId(const std::string& bundleId) = 0;
    // VanteloInit(withPrivacyPolicy, coppaEnabled, externalIds) is declared by CallbackHost.
    // RegisterDevice(), CheckPrivacyPolicy() likewise.
    virtual void CheckAgeGate(bool shouldBlock, int requiredAge) = 0;
    virtual void ShowPrivacyPolicySettings() = 0;
    // SetGDPRSettings passes a number from 0 to 3 whose bits carry the two choices. An
    // implementation has to give the same number back from GetPrivValue, since GetGDPRSettings
    // masks the bits again. Renumbering would silently change what players agreed to.
    virtual void SavePrivValue(int priv) = 0;
    // GetGDPRSettings turns -1 into false for both choices, so its result cannot tell "not asked
    // yet" from "refused both". Code that needs the difference has to read this value itself.
    virtual int GetPrivValue() = 0;  // -1 when not set
    virtual void SetUserId(const std::string& providerId, const std::string& userId) = 0;
    virtual Text GetUserId() = 0;
    virtual Text GetUserProvider() = 0;
    virtual Text GetDeviceId() = 0;
    virtual Text GetVanteloUserId() = 0;
    virtual void ConfirmUserIdChange() = 0;
    virtual void AddExternalId(const std::string& externalPartner, const std::string& id) = 0;
    virtual void RemoveExternalId(const std::string& externalPartner) = 0;
    virtual int64_t GetFeaturesVersionId(const std::string& featureName) = 0;
    virtual void SetProductionEnvironment() = 0;
    virtual void SetStagingEnvironment() = 0;
    virtual void RequestDangerousPermission(const std::string& permission, const std::string& rationale,
                                            const std::string& denyRationale) = 0;
    virtual void ShowAppSettings() = 0;
    virtual void RequestATTPermission() = 0;
    virtual void EnablePushNotifications() = 0;
    virtual void DisablePushNotifications() = 0;
    virtual void RecordFPSValue(double fpsValue) = 0;
    // HandleLog ends here after splitting the message into name and reason. For an uncaught
    // exception this runs inside the terminate handler, with the process about to end, so an
    // implementation should have its record made by the time it returns. The stack trace is empty
    // on that path, because an exception pointer carries none.
    virtual void RecordCustomException(const std::string& name, const std::string& reason,
                                       const std::string& stackTraceString) = 0;
    virtual void clearLog() = 0;
    virtual Text getLog() = 0;

    // ---- tracking ----
    // parameters may be null; see the Android implementation for the "updatePlayerData" rule.
    virtual void SendCustomEventInternal(const std::string& eventName, const Json::ObjectDictionary* parameters) = 0;
    // Lets callers pass a dictionary without taking its address; the pointer form does the work.
    // It is not virtual. A derived class that overrides the pointer form hides this overload for
    // calls made through the derived type, unless it adds a using declaration for the name.
    void SendCustomEventInternal(const std::string& eventName, const Json::ObjectDictionary& parameters) {
        SendCustomEventInternal(eventName, &parameters);
    }

    // ---- adverts ----
    virtual void RequestRewardVideo(const std::string& location, const std::string& rewardType) = 0;
    virtual void PlayRewardVideo(const std::string& location, const std::string& rewardType) = 0;
    virtual void RequestInterstitial() = 0;
    virtual void PlayInterstitial(const std::string& provider) = 0;
    virtual void RequestMoreApps() = 0;
    virtual void PlayMoreApps() = 0;
    virtual void RequestBannerAd(SDK::BannerPosition position, SDK::BannerAdSize adSize) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual bool IsAdAvailable(SDK::Callbacks::EnumAdType adType) = 0;
    virtual void SetAdTestDevice(const std::string& deviceId) = 0;
    virtual void ClosedParentalGate(bool pass) = 0;

    // ---- configuration ----
    virtual void RequestGameConfig() = 0;
    // GetConfigAll(withSdkConfig) is declared by CallbackHost.
    virtual Text GetConfigValue(const std::string& key) = 0;
    // Operations marked both override and = 0 already exist in one of the base interfaces.
    // Repeating them keeps the native list complete in one place, and override makes the compiler
    // reject a signature that no longer matches the interface.
    virtual void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) override = 0;
    virtual void SetFirebaseRemoteConfigDefaults(const std::string& defaultValues) override = 0;
    // The bool, double and integer readers have no way to say that a value is missing; they must
    // return some number or flag. Just the string reader can give an empty answer.
    virtual bool GetBooleanFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override = 0;
    virtual double GetDoubleFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override = 0;
    virtual int64_t GetLongFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override = 0;
    virtual Text GetStringFirebaseRemoteConfig(const std::string& key, const std::string& namespaceValue) override = 0;
    virtual Text GetFirebaseInstanceId() = 0;

    // ---- game data and promotions ----
    virtual Text GetVanteloGameDataFromSdk() = 0;
    virtual void RequestPromotions() = 0;
    // GetAllPromotions() is declared by CallbackHost.
    virtual Text GetBundlePromotion(int bundleId) = 0;
    virtual void ShowPromotionScreen(int promotionId) = 0;

    // ---- player data ----
    virtual void RequestUserData() = 0;
    virtual void UpdatePlayerData() = 0;
    virtual Text GetWalletFromSdk() = 0;
    virtual Text GetInventoryFromSdk() = 0;
    // In the wallet and inventory operations location comes before reasonDetails, while the
    // mission operations below have the two the other way round. Both are strings, so the compiler
    // accepts a swapped call without a word.
    virtual void ProcessUserDataTransactions(const std::string& transactions, const std::string& reason,
                                             const std::string& location, const std::string& reasonDetails,
                                             const std::string& transactionId,
                                             const std::string& customCallbackId) override = 0;
    // The direction of a change is in the choice of operation, with a separate subtract call for
    // the opposite one. The customCallbackId parameter has the same type as the id
    // AddCustomCallback returns, which is how a request can be tied to its own callback.
    virtual void AddCurrencyToWallet(int currencyId, int amount, const std::string& reason, const std::string& location,
                                     const std::string& reasonDetails, const std::string& transactionId,
                                     const std::string& customCallbackId) override = 0;
    virtual void SubtractCurrencyFromWallet(int currencyId, int amount, const std::string& reason,
                                            const std::string& location, const std::string& reasonDetails,
                                            const std::string& transactionId,
                                            const std::string& customCallbackId) override = 0;
    virtual void AddItemToInventory(int itemId, int amount, const std::string& reason, const std::string& location,
                                    const std::string& reasonDetails, const std::string& transactionId,
                                    const std::string& customCallbackId) override = 0;
    virtual void SubtractItemFromInventory(int itemId, int amount, const std::string& reason,
                                           const std::string& location, const std::string& reasonDetails,
                                           const std::string& transactionId,
                                           const std::string& customCallbackId) override = 0;
    // An empty result means there is no item, and it must be checked before use, because the add,
    // update and remove operations below take the item by reference. Creating an item and adding
    // it to the inventory are two separate calls.
    virtual std::optional<UniquePlayerItem> CreateUniquePlayerItem(int itemId, const std::string& uniqueId) override = 0;
    virtual void AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem, const std::string& reason,
                                                const std::string& location, const std::string& reasonDetails,
                                                const std::string& transactionId,
                                                const std::string& customCallbackId) override = 0;
    virtual void UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                     const std::string& reason, const std::string& location,
                                                     const std::string& reasonDetails,
                                                     const std::string& transactionId,
                                                     const std::string& customCallbackId) override = 0;
    virtual void RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                     const std::string& reason, const std::string& location,
                                                     const std::string& reasonDetails,
                                                     const std::string& transactionId,
                                                     const std::string& customCallbackId) override = 0;
    // perkItems may be null (sent as a null string).
    virtual void BuyBundle(int bundleId, const std::string& reason, const std::string& location,
                           const std::string& reasonDetails, const std::string& transactionId,
                           const std::vector<PerkItem>* perkItems, const std::string& customCallbackId) override = 0;
    // Has no transactionId, unlike BuyBundle and the item operations, so perkItems follows
    // reasonDetails directly. Take care when copying an argument list from one of those calls.
    virtual void OpenGacha(int gachaId, const std::string& reason, const std::string& location,
                           const std::string& reasonDetails, const std::vector<PerkItem>* perkItems,
                           const std::string& customCallbackId) override = 0;
    virtual void SetCurrencyLimit(int currencyId, int limit) = 0;
    virtual void SetItemLimit(int itemId, int limit) = 0;
    virtual void ResetPlayerData() = 0;
    virtual void ResetInventory() = 0;
    virtual void ResetWallet() = 0;
    virtual void ResetData() = 0;

    // ---- game state ----
    virtual void SetPrivateGameState(const std::string& privateData) = 0;
    virtual Text GetPrivateGameState() = 0;
    virtual void SetPublicGameState(const std::string& publicData) = 0;
    virtual Text GetPublicGameState() = 0;
    // Returns nothing in spite of its Get name, so the game states cannot be read from this call.
    // The user ids travel as one string holding a JSON array, which the caller has to build.
    virtual void GetOtherUsersGameState(const std::string& provider, const std::string& userIdsJsonArray) = 0;

    // ---- missions (the native order puts location before reasonDetails) ----
    virtual Text GetContainersConfigurationFromSdk() = 0;
    virtual Text GetMissionsConfigurationFromSdk() = 0;
    virtual Text GetUserAllContainerProgressFromSdk() = 0;
    virtual Text GetUserAllMissionProgressFromSdk() = 0;
    // Carries both progress lists in one request; the two operations that follow send one list
    // each. The parameters run reason, reasonDetails, location, so a platform class has to pass
    // them on by name and not by position where the native order differs.
    virtual void UpdateContainerAndMissionProgress(const std::string& containerProgressList,
                                                   const std::string& missionProgressList, const std::string& reason,
                                                   const std::string& reasonDetails, const std::string& location,
                                                   const std::string& transactionId) override = 0;
    virtual void UpdateContainerProgress(const std::string& containerProgressList, const std::string& reason,
                                         const std::string& reasonDetails, const std::string& location,
                                         const std::string& transactionId) override = 0;
    virtual void UpdateMissionProgress(const std::string& missionProgressList, const std::string& reason,
                                       const std::string& reasonDetails, const std::string& location,
                                       const std::string& transactionId) override = 0;
    virtual void ClaimContainersReward(const std::string& containerProgressList, const std::string& reason,
                                       const std::string& reasonDetails, const std::string& location,
                                       const std::string& transactionId) override = 0;
    virtual void ClaimMissionsReward(const std::string& missionProgressList, const std::string& reason,
                                     const std::string& reasonDetails, const std::string& location,
                                     const std::string& transactionId) override = 0;
    virtual void ResetMissionData() = 0;

    // ---- login and user-data synchronisation ----
    virtual void UserLogin(const std::string& socialId, const std::string& socialProvider,
                           const std::string& socialToken, const Json::ObjectDictionary* socialValidationData) = 0;
    virtual void UserLogout(bool global) = 0;
    virtual void UserPlayAsGuest() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void ShowUnauthorizedDialog(const std::string& title, const std::string& message,
                                        const std::string& loginText, const std::string& playAsGuestText) = 0;
    virtual void MergeUserData(const std::string& mergeData, const std::string& mergeType) = 0;
    virtual void ShowMergeConflictDialog(const std::string& title, const std::string& message,
                                         const std::string& localButtonText, const std::string& remoteButtonText,
                                         const std::string& mergeButtonText) = 0;
    virtual void ShowSyncErrorDialog(const std::string& title, const std::string& message,
                                     const std::string& startMergeButtonText) = 0;
    // Takes the same mergeData and mergeType pair as MergeUserData, so that a retry from the
    // dialog has what that call needs.
    virtual void ShowMergeFailedDialog(const std::string& title, const std::string& message,
                                       const std::string& retryButtonText, const std::string& mergeData,
                                       const std::string& mergeType) = 0;
    virtual void ShowNativeDialog(const std::string& title, const std::string& message,
                                  const std::string& buttonText) = 0;

    // ---- other services ----
    virtual Text GetImagePath(const std::string& url) override = 0;
    virtual void RequestImage(const std::string& url, int id, const std::string& imageType) override = 0;
    virtual void ClearDiskCache() = 0;
    virtual void PreloadItemAndBundleImages() = 0;
    virtual void RequestSplashScreen(const std::string& type) = 0;
    virtual void ShowSplashScreen() = 0;
    virtual void RequestDailyBonus() = 0;
    // The fallback of ShowDailyBonus, which picks the in-game screen when the loaded bonus has the
    // asset-bundle type and comes here otherwise. Calling this directly skips that choice.
    virtual void ShowDailyBonusNative() = 0;
    // GetDailyBonusConfig() is declared by CallbackHost.
    virtual void CollectDailyBonus() override = 0;
    virtual void RequestServerTime() = 0;
    virtual void RequestTieredEvents() = 0;
    virtual Text GetAllTieredEvents() = 0;
    // Empty when there is no progress to give, so the result has to be tested before it is read.
    virtual std::optional<SDK::Callbacks::TieredEventProgress> GetTieredEventProgress(int tieredEventId) = 0;
    virtual void ShowTieredEventProgress(int tieredEventId) = 0;
    virtual void ClaimTierRewards(int tieredEventId, int tierId) = 0;
    virtual void ClaimToken(const std::string& token, const std::string& rewardType) = 0;
    virtual void RequestAssetBundles() = 0;
    virtual Text GetAllAssetBundles() = 0;
    virtual void RequestLocalization(const std::string& locale, bool fallbackToDefaultLocale) = 0;
    virtual Text GetLocalization(const std::string& key, const std::string& defaultValue) override = 0;
    // The list overload supplies arguments by position and the map overload below supplies them by
    // key. A bare {} as the third argument fits both and does not compile; callers with no
    // arguments can use the two-parameter form.
    virtual Text GetLocalization(const std::string& key, const std::string& defaultValue,
                                 const std::vector<std::string>& args) override = 0;
    virtual Text GetLocalization(const std::string& key, const std::string& defaultValue,
                                 const StringMap& args) override = 0;
    virtual void ShowHelpCenterWebview(const std::string& url, const std::vector<std::string>& tags) = 0;
    virtual void ShowAppRatePopup(const std::string& rejectText, const std::string& laterText,
                                  const std::string& message, const std::string& feedbackUrl, int triggerCount,
                                  int laterCount) = 0;

    // ==== platform-independent operations ======================================================
    void CheckAgeGateInGame(bool shouldBlock, int requiredAge);
    // Part of CallbackHost, so callback code can start the screen without knowing this class. It
    // returns without a sign when the component or the screen template is missing, so a caller
    // must not wait for an answer as if one were certain.
    void CheckPrivacyPolicyInGame() override;
    // (false, false) 0, (false, true) 1, (true, false) 2, (true, true) 3.
    void SetGDPRSettings(bool withPersonalisedAds, bool withPersonalisedContent);
    // "withPersonalisedAds" and "withPersonalisedContent" from the stored privacy value.
    std::map<std::string, bool> GetGDPRSettings();
    // Sends the tracking event and does not itself save the choice; SetGDPRSettings does that.
    // Code that handles a changed choice needs both calls.
    void TrackPrivacyPolicyChanged(bool withPersonalisedAds, bool withPersonalisedContent, const std::string& location,
                                   bool fromStartScreen);
    void RegisterFabricExceptionHandlers() override;
    // Loads a local image and hands it to the image callbacks; false when it cannot be loaded.
    bool LoadImage(const std::string& localPath);
    FirebaseRemoteConfig GetFirebaseRemoteConfig();
    void ShowDailyBonus();
    // Expects JSON text. Input that cannot be parsed is dropped and no listener hears of it.
    void firePermissionResponse(const std::string& message);

    // ---- crash reporting ----
    void HandleException(std::exception_ptr exception);
    // Records entries of type Exception and drops the rest, so it can be fed from a general log
    // stream. HandleException also goes through it, with an empty stack trace.
    void HandleLog(const std::string& message, const std::string& stackTrace, SDK::LogType type);
    // (name, reason): split at the first ':' and trimmed; ("Exception", message) without a ':'.
    static std::pair<std::string, std::string> GetMessageParts(const std::string& message);
    static std::vector<StackFrame> ParseStackTraceString(const std::string& text);
    // The frame a line describes under the pattern (one of the two frame patterns), or empty.
    static std::optional<StackFrame> ParseFrameString(bool withFileInfo, const std::string& line);

    // ---- CallbackHost: the settings live on the Vantelo component ----
    bool CheckPrivacyPolicySetting() const override;
    // Reads a static setting of Vantelo, so it gives an answer even when no component exists.
    // COPPAEnabled, in contrast, reads the component and gives false without one.
    bool UsePrivacyPolicyInGameScreen() const override;
    bool COPPAEnabled() const override;
    bool HasVanteloComponent() const override;
    // Meant to be called again for later bonus announcements: the first call adds the component
    // and later ones leave it alone. Without a Vantelo component nothing is added, and a later
    // call can still succeed.
    void AddDailyBonusHelper() override;
    // ServicesNative: the in-game daily-bonus screen raises its events through the callbacks.
    void FireDailyBonusOpen() override { dailyBonusCallbacks.fireDailyBonusOpen(); }
    // Passes the event on to the callback object, so that the in-game screen depends on
    // ServicesNative alone.
    void FireDailyBonusClosed() override { dailyBonusCallbacks.fireDailyBonusClosed(); }
    // The download runs as a coroutine on the Vantelo component, so this returns before the assets
    // are there. Without a component no download starts.
    void StartDailyBonusDownload() override;

private:
    // Set on the first registration and not cleared by this class, so further privacy acceptances
    // leave the installed handler as it is.
    bool _crashHandlersRegistered = false;
};

}  // namespace VanteloSDK::Base::Implementations
