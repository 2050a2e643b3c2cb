#pragma once
// The error record of the SDK: sent by the native side in error payloads, and the table of the
// SDK's own error constants.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Base::SDK {

struct VanteloErrorContext {
    std::optional<std::string> methodCalled;
    std::optional<std::string> reason;
    nlohmann::json data;  // dictionary string to value, null when absent
};
VANTELO_JSON_RECORD(VanteloErrorContext, methodCalled, reason, data)

class VanteloErrorMessage {
public:
    int id = 0;
    std::optional<std::string> name;
    std::optional<std::string> message;
    std::optional<VanteloErrorContext> errorContext;

    VanteloErrorMessage() = default;
    VanteloErrorMessage(int id_, std::string name_, std::string message_)
        : id(id_), name(std::move(name_)), message(std::move(message_)) {}

    // When the record has a message, it becomes the OperationTooFrequent text followed by the
    // operation. Changes this record (a constant too) in place.
    VanteloErrorMessage& SetOperationError(const std::string& operation);
    VanteloErrorMessage& SetErrorContext(const std::optional<VanteloErrorContext>& context);
    std::string ToJson() const;

    // ---- the SDK's error constants (created once, changed in place by the setters above) ----
    static VanteloErrorMessage LoadFailed;
    static VanteloErrorMessage ItemNotFound;
    static VanteloErrorMessage CurrencyNotFound;
    static VanteloErrorMessage BundleNotFound;
    static VanteloErrorMessage WalletNotFound;
    static VanteloErrorMessage InventoryNotFound;
    static VanteloErrorMessage NotEnoughCurrency;
    static VanteloErrorMessage ItemAmountToLow;
    static VanteloErrorMessage CurrencyOperation;
    static VanteloErrorMessage ItemOperation;
    static VanteloErrorMessage BundleOperation;
    static VanteloErrorMessage PublicGameStateOperation;
    static VanteloErrorMessage GameStateOtherUsersServerError;
    static VanteloErrorMessage DailyBonusServerError;
    static VanteloErrorMessage DailyBonusLoadError;
    static VanteloErrorMessage SplashScreenLoadError;
    static VanteloErrorMessage ImageLoadFailedError;
    static VanteloErrorMessage RewardServerError;
    static VanteloErrorMessage ConfigServerError;
    static VanteloErrorMessage GameDataServerError;
    static VanteloErrorMessage GameStateServerError;
    static VanteloErrorMessage PlayerDataServerError;
    static VanteloErrorMessage ServerTimeRequestError;
    static VanteloErrorMessage GachaNotFound;
    static VanteloErrorMessage GachaOperation;
    static VanteloErrorMessage NotEnoughGachaBoxes;
    static VanteloErrorMessage InvalidVanteloTokenError;
    static VanteloErrorMessage RequiresLoginError;
    static VanteloErrorMessage InvalidSocialTokenError;
    static VanteloErrorMessage UserAlreadyLinkedError;
    static VanteloErrorMessage SocialIdAlreadyLinkedError;
    static VanteloErrorMessage SocialLoginServerError;
    static VanteloErrorMessage UserDataServerError;
    static VanteloErrorMessage ConfigResetError;
    static VanteloErrorMessage GameDataResetError;
    static VanteloErrorMessage UserDataResetError;
    static VanteloErrorMessage TieredEventShowProgressError;
    static VanteloErrorMessage TieredEventUpdateProgressError;
    static VanteloErrorMessage TieredEventClaimTierError;
    static VanteloErrorMessage UniqueItemAdd;
    static VanteloErrorMessage MissionConfigurationServerError;
    static VanteloErrorMessage ContainerOperation;
    static VanteloErrorMessage MissionOperation;
    static VanteloErrorMessage TransactionOperation;
    static VanteloErrorMessage OperationTooFrequent;
};
VANTELO_JSON_RECORD(VanteloErrorMessage, id, name, message, errorContext)

}  // namespace VanteloSDK::Base::SDK
