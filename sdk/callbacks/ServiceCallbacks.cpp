// The fire operations of the services without a start-up role: parse, feed the data holder where
// the service has one, raise the event.

#include <charconv>

#include "sdk/callbacks/ATTrackingCallbacks.h"
#include "sdk/callbacks/AdvertisementCallbacks.h"
#include "sdk/callbacks/AssetBundlesCallbacks.h"
#include "sdk/callbacks/ConfigCallbacks.h"
#include "sdk/callbacks/DailyBonusCallbacks.h"
#include "sdk/callbacks/DeepLinkCallbacks.h"
#include "sdk/callbacks/FireSupport.h"
#include "sdk/callbacks/GameDataCallbacks.h"
#include "sdk/callbacks/ImageLoadingCallbacks.h"
#include "sdk/callbacks/LocalizationCallbacks.h"
#include "sdk/callbacks/MissionsCallbacks.h"
#include "sdk/callbacks/PromotionsCallbacks.h"
#include "sdk/callbacks/ServerTimeCallbacks.h"
#include "sdk/callbacks/SocialLoginCallbacks.h"
#include "sdk/callbacks/SplashScreenCallbacks.h"
#include "sdk/callbacks/TieredEventsCallbacks.h"
#include "sdk/data/MissionsConfigurationHelper.h"
#include "sdk/data/PromotionsHelper.h"
#include "sdk/data/VanteloGameDataHelper.h"
#include "sdk/services/AssetBundlesHelper.h"
#include "sdk/services/LocalizationHelper.h"

namespace VanteloSDK::Base::SDK::Callbacks {

using detail::ObjectPayload;
using detail::ReadError;
using detail::ReadRecord;

namespace {
// E is deduced from the event passed in, so one body serves error events of different classes. The
// payload is read before anything is raised; a text that does not fit ends here with the reader's
// log line, so handlers receive only a parsed error.
template <typename E>
void RaiseError(E& event, const std::string& payload) {
    if (std::optional<VanteloErrorMessage> error = ReadError(payload)) event.Raise(*error);
}
}  // namespace

// ---- AdvertisementCallbacks -----------------------------------------------------------------

void AdvertisementCallbacks::fireAdsInitialized() { OnAdsInitialized.Raise(); }
// A name that matches no known type still raises the event, with Unknown as its argument, so
// handlers must expect that value. The available and not-available events behave the same way.
void AdvertisementCallbacks::fireAdStart(const std::string& adType) { OnAdStarted.Raise(AdTypeFromName(adType)); }
void AdvertisementCallbacks::fireAdAvailable(const std::string& adType) {
    OnAdAvailable.Raise(AdTypeFromName(adType));
}
void AdvertisementCallbacks::fireAdNotAvailable(const std::string& adType) {
    OnAdNotAvailable.Raise(AdTypeFromName(adType));
}
void AdvertisementCallbacks::fireAdFinished(const std::string& response) {
    // The type and reason stay the texts the native side sent; they are not converted to the
    // enums, so a handler that wants an EnumAdType has to call AdTypeFromName itself.
    if (auto record = ReadRecord<VanteloAdFinishedResponse>(response)) OnAdFinished.Raise(*record);
}
void AdvertisementCallbacks::fireOpenParentalGate() { OnOpenParentalGate.Raise(); }
// The caller has already parsed the record, so there is no drop path here.
void AdvertisementCallbacks::fireOnRewardEvent(const PushNotificationRewardResponse& rewardResponse) {
    OnReward.Raise(rewardResponse);
}

// ---- ATTrackingCallbacks --------------------------------------------------------------------

void ATTrackingCallbacks::fireATTPermissionStatus(ATTPermissionStatusEnum status) {
    // Stored before the raise, so a handler that reads currentStatus finds the same value as its
    // argument.
    currentStatus = status;
    OnATTPermissionStatus.Raise(status);
}

// ---- ConfigCallbacks ------------------------------------------------------------------------

void ConfigCallbacks::fireConfigUpdated() { OnConfigUpdated.Raise(); }
void ConfigCallbacks::fireConfigError(const std::string& errorMessage) { RaiseError(OnConfigError, errorMessage); }
void ConfigCallbacks::fireFirebaseRemoteConfigUpdated() { OnFirebaseRemoteConfigUpdated.Raise(); }

// ---- GameDataCallbacks ----------------------------------------------------------------------

void GameDataCallbacks::fireVanteloGameDataAvailable(const std::string& gameData) {
    // This stops broken text, such as a cut-off {"a":, before the holder is asked to take it.
    // Whether valid JSON fits the catalogue is decided by the holder in the next step.
    if (!detail::IsJson("VanteloGameDataAvailable", gameData)) return;
    // JSON that does not fit the catalogue is dropped (the reader logged it): no event.
    if (!_host.GetGameDataObject().UpdateVanteloGameData(gameData)) return;
    // Raised last, so a handler that reads the holder finds the new catalogue.
    OnVanteloGameDataAvailable.Raise();
}
void GameDataCallbacks::fireVanteloGameDataError(const std::string& errorMessage) {
    RaiseError(OnVanteloGameDataError, errorMessage);
}

// ---- MissionsCallbacks ----------------------------------------------------------------------

void MissionsCallbacks::fireMissionConfigurationAvailable(const std::string& data) {
    auto record = ReadRecord<MissionAvailableData>(data);
    if (!record) return;
    // An empty containers or missions text does not stop the message; it is handed over as an
    // empty optional, and the event still follows.
    _host.GetMissionsConfigurationObject().UpdateMissionConfigurationData(record->containers, record->missions);
    OnMissionConfigurationAvailable.Raise();
}
void MissionsCallbacks::fireMissionConfigurationNotAvailable() { OnMissionConfigurationNotAvailable.Raise(); }
void MissionsCallbacks::fireMissionConfigurationError(const std::string& errorMessage) {
    RaiseError(OnMissionConfigurationError, errorMessage);
}

// ---- PromotionsCallbacks --------------------------------------------------------------------

void PromotionsCallbacks::firePromotionsAvailable(const std::string& data) {
    // Two gates in a row: syntax here, then the fit to a promotion list in the holder. An empty
    // string fails this first one, because it is not a JSON document.
    if (!detail::IsJson("PromotionsAvailable", data)) return;
    // JSON that does not fit the promotion list is dropped (the reader logged it): no event.
    if (!_host.GetPromotionsObject().UpdatePromotions(data)) return;
    OnPromotionsAvailable.Raise();
}
void PromotionsCallbacks::firePromotionsNotAvailable() { OnPromotionsNotAvailable.Raise(); }
void PromotionsCallbacks::firePromotionAmountBought(const std::string& data) {
    // The payload is read first so a malformed one changes nothing; the list is refreshed before
    // the event, so subscribers see the new amounts.
    ObjectPayload payload("PromotionAmountBought", data);
    // A missing or null id reads as 0 and does not drop the message; only a value of the wrong
    // type does. With {"promotionId":7,"amountPurchased":"2"} the id is read as 7, but the text
    // "2" is not a number, so the payload fails and no event is raised.
    const int promotionId = payload.Int("promotionId");
    const int currentAmount = payload.Int("amountPurchased");
    const bool maxAmountReached = payload.Bool("maxAmountReached");
    // One test after all the reads is enough: once a field has failed, the later reads return
    // their fallbacks and log nothing more. It must stay ahead of the refresh, which changes the
    // holder.
    if (!payload.ok()) return;
    // The message describes one promotion only, so the full list is fetched from the host. The
    // values read above go to the handlers and are not written into the list here.
    _host.GetPromotionsObject().UpdatePromotions(_host.GetAllPromotions());
    OnPromotionAmountBought.Raise(promotionId, currentAmount, maxAmountReached);
}

// ---- AssetBundlesCallbacks ------------------------------------------------------------------

void AssetBundlesCallbacks::fireAssetBundlesAvailable(const std::string& data) {
    // Returning here leaves the holder's present bundles as they were when the text is malformed.
    if (!detail::IsJson("AssetBundlesAvailable", data)) return;
    // No result is tested at this step, so after the syntax check the event follows in every case
    // where the update returns normally.
    _host.GetAssetBundlesObject().UpdateAssetBundles(data);
    OnAssetBundlesAvailable.Raise();
}
void AssetBundlesCallbacks::fireAssetBundlesNotAvailable() { OnAssetBundlesNotAvailable.Raise(); }

// ---- DailyBonusCallbacks --------------------------------------------------------------------

void DailyBonusCallbacks::fireDailyBonusOpen() { OnDailyBonusOpen.Raise(); }
void DailyBonusCallbacks::fireDailyBonusAvailable(const std::string& type) {
    // The component is added before the configuration is read and the download is started, so both
    // of those steps run with it in place.
    _host.AddDailyBonusHelper();
    // DailyBonus is a static member, so the value is shared by all users of the helper. When the
    // configuration cannot be read, the earlier value stays and the event is still raised.
    if (auto config = _host.GetDailyBonusConfig()) Helpers::DailyBonuses::DailyBonusHelper::DailyBonus = *config;
    // The comparison is exact and case-sensitive; any other type, including "assetbundle", skips
    // the download. The event below does not wait for a result, so handlers must not take it as a
    // sign that the screen has arrived.
    if (type == "assetBundle") _host.StartDailyBonusDownload();
    OnDailyBonusAvailable.Raise();
}
void DailyBonusCallbacks::fireDailyBonusNotAvailable() { OnDailyBonusNotAvailable.Raise(); }
void DailyBonusCallbacks::fireDailyBonusClosed() { OnDailyBonusClosed.Raise(); }
// Raised with the text as received; unlike the error message below, it is not parsed here.
void DailyBonusCallbacks::fireDailyBonusReward(const std::string& rewardList) { OnDailyBonusReward.Raise(rewardList); }
void DailyBonusCallbacks::fireDailyBonusError(const std::string& errorMessage) {
    RaiseError(OnDailyBonusError, errorMessage);
}

// ---- DeepLinkCallbacks ----------------------------------------------------------------------

void DeepLinkCallbacks::fireDeepLinkReceived(const std::string& data) {
    ObjectPayload payload("DeepLinkReceived", data);
    // A missing url becomes an empty string and the event is still raised. A url that is not text
    // is printed, so this read cannot fail the payload.
    const std::string url = payload.Text("url").value_or("");
    if (!payload.ok()) return;
    // The lookup must come after ok(), because a payload that failed to parse has no object to
    // look in. The field is passed on without a check for presence or type, so handlers have to
    // test it.
    OnDeepLinkReceived.Raise(url, payload.object()->GetFieldPtr("payload"));
}
void DeepLinkCallbacks::fireRewardTokenReceived(const std::string& data) {
    // All three reward-token operations read the same record and differ only in the parts they
    // pass on. This one leaves out the error, even when the payload has one.
    if (auto r = ReadRecord<RewardResponse>(data)) OnRewardTokenReceived.Raise(r->token, r->reward, r->rewardType);
}
void DeepLinkCallbacks::fireRewardTokenClaimed(const std::string& data) {
    if (auto r = ReadRecord<RewardResponse>(data)) OnRewardTokenClaimed.Raise(r->reward, r->rewardType);
}
void DeepLinkCallbacks::fireRewardTokenClaimFailed(const std::string& data) {
    // An empty error is passed on and does not suppress the event, so a handler must test it
    // before use.
    if (auto r = ReadRecord<RewardResponse>(data)) OnRewardTokenClaimFailed.Raise(r->rewardType, r->error);
}

// ---- ImageLoadingCallbacks ------------------------------------------------------------------

void ImageLoadingCallbacks::fireImageLoaded(const std::shared_ptr<engine::Sprite>& image,
                                            const std::string& localPath) {
    // No payload is parsed, so nothing can be dropped; the image pointer is passed on without a
    // null check.
    OnImageLoaded.Raise(image, localPath);
}
void ImageLoadingCallbacks::fireImageLoadSuccess(const std::string& data) {
    ObjectPayload payload("ImageLoadSuccess", data);
    const std::string localPath = payload.Text("localPath").value_or("");
    // The nested object is printed back to text so that the record reader, which takes text, can
    // parse it. From {"localPath":"a.png","imageContext":{"id":"7"}} this gives the inner object's
    // text, and the record then gets the id "7".
    const std::optional<std::string> context = payload.Printed("imageContext");
    if (!payload.ok()) return;
    // Tested after ok(), because a failed payload also leaves the context empty and has already
    // been logged; the other order would log it twice.
    if (!context) return detail::LogDropped("ImageLoadSuccess", "\"imageContext\" is missing");
    if (auto imageContext = ReadRecord<ImageContext>(*context)) OnImageLoadSuccess.Raise(localPath, *imageContext);
}
void ImageLoadingCallbacks::fireImageLoadFailed(const std::string& data) {
    ObjectPayload payload("ImageLoadFailed", data);
    const std::optional<std::string> context = payload.Printed("imageContext");
    // Despite its name, this field is read as a whole error record further down, not as a bare
    // code.
    const std::optional<std::string> errorCode = payload.Printed("errorCode");
    if (!payload.ok()) return;
    // Both parts are required, since the event takes both by reference and has no way to show that
    // one is absent.
    if (!context || !errorCode) {
        return detail::LogDropped("ImageLoadFailed", "\"imageContext\" or \"errorCode\" is missing");
    }
    // The context is parsed before the error and returns early, so a message with two bad parts is
    // logged by the reader for the first one only.
    auto imageContext = ReadRecord<ImageContext>(*context);
    if (!imageContext) return;
    if (auto error = ReadError(*errorCode)) OnImageLoadFailed.Raise(*imageContext, *error);
}
void ImageLoadingCallbacks::fireImagePreloadingCompleted() { OnImagePreloadingCompleted.Raise(); }

// ---- ServerTimeCallbacks --------------------------------------------------------------------

void ServerTimeCallbacks::fireServerTimeRequestSuccess(const std::string& time) {
    int64_t value = 0;
    const char* begin = time.data();
    const char* end = time.data() + time.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // All three conditions guard against a partial read. "12ab" converts to 12 but stops before
    // the end, a number beyond 64 bits gives an error code, and an empty text has no digits.
    // from_chars also takes no leading space or plus sign, so " 12" and "+12" are dropped, while
    // "-5" is accepted.
    if (time.empty() || ec != std::errc() || ptr != end) {
        return detail::LogDropped("ServerTimeRequestSuccess", "the payload is not a decimal 64-bit integer");
    }
    OnServerTimeRequestSuccess.Raise(value);
}
void ServerTimeCallbacks::fireServerTimeRequestFailed(const std::string& errorMessage) {
    RaiseError(OnServerTimeRequestFailed, errorMessage);
}

// ---- SocialLoginCallbacks -------------------------------------------------------------------

void SocialLoginCallbacks::fireLoginSuccessful(const std::string& data) {
    ObjectPayload payload("LoginSuccessful", data);
    // Both flags default to false when missing or null. The texts "true" and "false" are accepted
    // in any letter case, but a number such as 1 fails the payload and the login event is not
    // raised.
    const bool resetData = payload.Bool("resetData");
    const bool isGuest = payload.Bool("isGuest");
    // Kept optional, so handlers can tell a missing provider or id from an empty one. A numeric id
    // is printed, so 42 arrives as the text "42".
    const std::optional<std::string> socialProvider = payload.Text("socialProvider");
    const std::optional<std::string> socialId = payload.Text("socialId");
    if (!payload.ok()) return;
    // The argument order differs from the reading order: isGuest comes last. Both flags are bools,
    // so the compiler would not notice if they were swapped.
    OnLoginSuccessful.Raise(resetData, socialProvider, socialId, isGuest);
}
void SocialLoginCallbacks::fireLoginFailed(const std::string& errorMessage) { RaiseError(OnLoginFailed, errorMessage); }
void SocialLoginCallbacks::fireLogoutFailed(const std::string& errorMessage) {
    RaiseError(OnLogoutFailed, errorMessage);
}
void SocialLoginCallbacks::fireAuthenticationError(const std::string& errorMessage) {
    RaiseError(OnAuthenticationError, errorMessage);
}
void SocialLoginCallbacks::fireRequestLogin() { OnRequestLogin.Raise(); }
void SocialLoginCallbacks::fireLogoutSuccessful() { OnLogoutSuccessful.Raise(); }

// ---- SplashScreenCallbacks ------------------------------------------------------------------

void SplashScreenCallbacks::fireSplashScreenOpen() { OnSplashScreenOpen.Raise(); }
// The argument is ignored, so the content of the message has no effect on the event.
void SplashScreenCallbacks::fireSplashScreenAvailable(const std::string&) { OnSplashScreenAvailable.Raise(); }
void SplashScreenCallbacks::fireSplashScreenNotAvailable() { OnSplashScreenNotAvailable.Raise(); }
void SplashScreenCallbacks::fireSplashScreenClosed() { OnSplashScreenClosed.Raise(); }
void SplashScreenCallbacks::fireSplashScreenOpenShop() { OnSplashScreenOpenShop.Raise(); }
// The text is passed on unparsed; checking it is left to the handlers.
void SplashScreenCallbacks::fireSplashScreenData(const std::string& payload) { OnSplashScreenData.Raise(payload); }
void SplashScreenCallbacks::fireSplashScreenError(const std::string& errorMessage) {
    RaiseError(OnSplashScreenError, errorMessage);
}

// ---- TieredEventsCallbacks ------------------------------------------------------------------

void TieredEventsCallbacks::fireTieredEventsAvailable() { OnTieredEventsAvailable.Raise(); }
void TieredEventsCallbacks::fireTieredEventsNotAvailable() { OnTieredEventsNotAvailable.Raise(); }
void TieredEventsCallbacks::fireTieredEventProgressOpen() { OnTieredEventProgressOpen.Raise(); }
void TieredEventsCallbacks::fireTieredEventProgressClosed() { OnTieredEventProgressClosed.Raise(); }
void TieredEventsCallbacks::fireTieredEventUpdated(const std::string& data) {
    // The record is complete before the raise, so a handler sees either a whole progress update or
    // none.
    if (auto progress = ReadRecord<TieredEventProgress>(data)) OnTieredEventUpdated.Raise(*progress);
}
void TieredEventsCallbacks::fireTieredEventsError(const std::string& errorMessage) {
    RaiseError(OnTieredEventsError, errorMessage);
}

// ---- LocalizationCallbacks ------------------------------------------------------------------

void LocalizationCallbacks::fireLocalizationAvailable(const std::string& data) {
    ObjectPayload payload("LocalizationAvailable", data);
    const std::string locale = payload.Text("locale").value_or("");
    const bool isDefaultLocale = payload.Bool("isDefaultLocale");
    // Nothing shared has been touched up to this point, so a malformed message leaves the flag and
    // the displayed texts as they were. A missing locale does not count as malformed and arrives
    // as an empty string.
    if (!payload.ok()) return;
    // The flag is static and is set before the translation pass, so code that runs during the pass
    // already sees localization as available. The event comes last, when the pass has returned.
    Helpers::Localization::LocalizationHelper::isLocalizationAvailable = true;
    Helpers::Localization::LocalizationHelper::TranslateAllAutoTranslateComponents();
    OnLocalizationAvailable.Raise(locale, isDefaultLocale);
}
void LocalizationCallbacks::fireLocalizationNotAvailable() {
    // Cleared before the raise, so handlers that check the flag see it as false. The texts are not
    // translated again here.
    Helpers::Localization::LocalizationHelper::isLocalizationAvailable = false;
    OnLocalizationNotAvailable.Raise();
}
void LocalizationCallbacks::fireLocalizationError(const std::string& errorMessage) {
    // RaiseError is not used here because the flag has to change between reading the error and
    // raising it.
    std::optional<VanteloErrorMessage> error = ReadError(errorMessage);
    if (!error) return;
    // Only a readable error clears the flag; a malformed error message leaves availability as it
    // was.
    Helpers::Localization::LocalizationHelper::isLocalizationAvailable = false;
    OnLocalizationError.Raise(*error);
}

}  // namespace VanteloSDK::Base::SDK::Callbacks
