/*
 * Defines the SDK's shared error values, each made of a numeric code, a name text and a message,
 * with setters that add detail and a method that writes the error as JSON. The setters change the
 * object they are called on and return it, so calls can be chained up to ToJson. The shared values
 * are not const: a setter called on one of them changes what later readers of that value see,
 * while a setter called on a copy leaves the shared value alone.
 */
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK {

namespace {
// The constant's text is read before any constant can have been changed by SetOperationError.
const std::string kOperationTooFrequentText =
    "Operation triggered to frequently. Please reduce the amount of calls done for this operation: ";
}  // namespace

// Replaces the whole message instead of appending to it, so repeated calls do not pile up: "save"
// followed by "load" leaves a text ending in "load". The previous wording is lost whichever error
// this is called on, while the code and name stay. An error without a message stays without one.
VanteloErrorMessage& VanteloErrorMessage::SetOperationError(const std::string& operation) {
    if (message) message = kOperationTooFrequentText + operation;
    return *this;
}

// An empty argument keeps the context already set, so this can replace a context but not clear
// one. Callers can therefore pass on an optional context without testing it first.
VanteloErrorMessage& VanteloErrorMessage::SetErrorContext(const std::optional<VanteloErrorContext>& context) {
    if (context) errorContext = context;
    return *this;
}

// Does not throw on a writer error: the result is then the text "null", after a logged error.
// Invalid UTF-8 in a message or an operation name is written with replacement characters.
std::string VanteloErrorMessage::ToJson() const { return Json::JsonHelper::getJSONFromObject(*this); }

// clang-format off
VanteloErrorMessage VanteloErrorMessage::LoadFailed{1, "LoadFailed", "Data container is empty!"};
// Entries list the code, the name text and the message, in that order. The name text usually
// equals the member name, but it is a separate string, so renaming a member does not change what
// is written.
VanteloErrorMessage VanteloErrorMessage::ItemNotFound{2, "ItemNotFound", "Item does not exist!"};
VanteloErrorMessage VanteloErrorMessage::CurrencyNotFound{3, "CurrencyNotFound", "Currency does not exist!"};
VanteloErrorMessage VanteloErrorMessage::BundleNotFound{4, "BundleNotFound", "Bundle does not exist!"};
VanteloErrorMessage VanteloErrorMessage::WalletNotFound{5, "WalletNotFound", "No wallet data stored!"};
VanteloErrorMessage VanteloErrorMessage::InventoryNotFound{6, "InventoryNotFound", "No inventory data stored!"};
VanteloErrorMessage VanteloErrorMessage::NotEnoughCurrency{7, "NotEnoughCurrency", "Not enough balance for currency!"};
VanteloErrorMessage VanteloErrorMessage::ItemAmountToLow{8, "ItemAmountToLow", "Could not remove item as amount is too low!"};
VanteloErrorMessage VanteloErrorMessage::CurrencyOperation{9, "CurrencyOperation", "Error updating wallet!"};
VanteloErrorMessage VanteloErrorMessage::ItemOperation{10, "ItemOperation", "Error updating item to player inventory!"};
VanteloErrorMessage VanteloErrorMessage::BundleOperation{11, "BundleOperation", "Error adding bundle to player inventory!"};
// The name text here is "UserIdMissing", not the member name, so anything matching on the written
// name must use that string.
VanteloErrorMessage VanteloErrorMessage::PublicGameStateOperation{12, "UserIdMissing", "Error adding public game state data! A custom user id must be set in order to save public game state data"};
// Here too the name text differs from the member name. This error concerns another user's game
// states, while GameStateServerError covers game state communication in general.
VanteloErrorMessage VanteloErrorMessage::GameStateOtherUsersServerError{13, "OtherUsersGameStateError", "Error when loading provided user id's game states from the server"};
VanteloErrorMessage VanteloErrorMessage::DailyBonusServerError{14, "DailyBonusServerError", "Error processing the reward from daily bonus"};
// Separate from code 14, which reports a failure in processing the reward; this one means the page
// itself did not load.
VanteloErrorMessage VanteloErrorMessage::DailyBonusLoadError{15, "DailyBonusLoadError", "Error loading the daily bonus page"};
VanteloErrorMessage VanteloErrorMessage::SplashScreenLoadError{16, "SplashScreenLoadError", "Error loading the splash screen"};
VanteloErrorMessage VanteloErrorMessage::ImageLoadFailedError{17, "ImageLoadFailedError", "Error loading image"};
VanteloErrorMessage VanteloErrorMessage::RewardServerError{18, "RewardServerError", ""};
VanteloErrorMessage VanteloErrorMessage::ConfigServerError{19, "ConfigServerError", "Error retrieving config"};
VanteloErrorMessage VanteloErrorMessage::GameDataServerError{20, "GameDataServerError", "Error retrieving game data"};
VanteloErrorMessage VanteloErrorMessage::GameStateServerError{21, "GameStateServerError", "Error communicating with the server for game state"};
// The codes are not contiguous: 22 is skipped here, 25 to 28 before GachaNotFound, and 50 to 99
// before the last entry. A code therefore cannot serve as an index into this list.
VanteloErrorMessage VanteloErrorMessage::PlayerDataServerError{23, "PlayerDataServerError", "Error retrieving player data from the server"};
VanteloErrorMessage VanteloErrorMessage::ServerTimeRequestError{24, "ServerTimeRequestError", "Error retrieving server time"};
VanteloErrorMessage VanteloErrorMessage::GachaNotFound{29, "GachaNotFound", "Gacha does not exist!"};
VanteloErrorMessage VanteloErrorMessage::GachaOperation{30, "GachaOperation", "Error opening gacha!"};
VanteloErrorMessage VanteloErrorMessage::NotEnoughGachaBoxes{31, "NotEnoughGachaBoxes", "Not enough gacha boxes in the inventory!"};
// Another entry whose name text is not the member name.
VanteloErrorMessage VanteloErrorMessage::InvalidVanteloTokenError{32, "InvalidVeskTokenError", "Vesk Token is invalid! Please login again!"};
VanteloErrorMessage VanteloErrorMessage::RequiresLoginError{33, "RequriesLoginError", "Event requires user login!"};
VanteloErrorMessage VanteloErrorMessage::InvalidSocialTokenError{34, "InvalidSocialTokenError", "The provided social token could not be verified with the backend"};
VanteloErrorMessage VanteloErrorMessage::UserAlreadyLinkedError{35, "UserAlreadyLinkedError", "User already has a social provider account"};
VanteloErrorMessage VanteloErrorMessage::SocialIdAlreadyLinkedError{36, "SocialIdAlreadyLinkedError", "The social id is already linked to another user!"};
VanteloErrorMessage VanteloErrorMessage::SocialLoginServerError{37, "SocialLoginServerError", "Error communicating with the server!"};
// Covers game state and player data fetched together; codes 21 and 23 report them separately.
VanteloErrorMessage VanteloErrorMessage::UserDataServerError{38, "UserDataServerError", "Error retrieving user data from server (gameState and playerData)!"};
// Codes 39 to 41 concern resetting config, game data and user data, whereas 19, 20 and 38 report
// failures to retrieve them.
VanteloErrorMessage VanteloErrorMessage::ConfigResetError{39, "ConfigResetError", "Error while resetting game config. This may be caused by loss of internet connection."};
VanteloErrorMessage VanteloErrorMessage::GameDataResetError{40, "GameDataResetError", "Error while resetting game data. This may be caused by loss of internet connection."};
VanteloErrorMessage VanteloErrorMessage::UserDataResetError{41, "UserDataResetError", "Error while resetting user data. This may be caused by loss of internet connection."};
VanteloErrorMessage VanteloErrorMessage::TieredEventShowProgressError{42, "TieredEventShowProgressError", "Unable to show tiered event progress."};
VanteloErrorMessage VanteloErrorMessage::TieredEventUpdateProgressError{43, "TieredEventUpdateProgressError", "Unable to update the tiered event progress."};
VanteloErrorMessage VanteloErrorMessage::TieredEventClaimTierError{44, "TieredEventClaimTierError", "Unable to claim the tier reward."};
// Reports a clash of unique ids on adding, so the message points the caller to Update or Remove.
VanteloErrorMessage VanteloErrorMessage::UniqueItemAdd{45, "UniqueItemAdd", "Unable to add unique item to inventory because an item with the same unique id is present. Use Update or Remove methods first before trying again."};
VanteloErrorMessage VanteloErrorMessage::MissionConfigurationServerError{46, "MissionConfigurationServerError", "Error retrieving mission configuration."};
VanteloErrorMessage VanteloErrorMessage::ContainerOperation{47, "ContainerOperation", "Error updating container progress information!"};
VanteloErrorMessage VanteloErrorMessage::MissionOperation{48, "MissionOperation", "Error updating mission progress information."};
VanteloErrorMessage VanteloErrorMessage::TransactionOperation{49, "TransactionOperation", "Error performing transaction."};
// Must stay below the definition of the text it uses, since objects in one source file are
// initialised in order of definition. The text ends with a colon and a space, ready for
// SetOperationError to add the operation: "save" gives "...for this operation: save".
VanteloErrorMessage VanteloErrorMessage::OperationTooFrequent{100, "OperationTooFrequent", kOperationTooFrequentText};
// clang-format on

}  // namespace VanteloSDK::Base::SDK
