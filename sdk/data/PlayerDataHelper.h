#pragma once
// The player's wallet and inventory as the native side last reported them, and the requests that
// change them there: single operations and batched transactions (TransactionSequence).
//
// Design decisions
// - The copy is read-only here: a request changes nothing locally; the native side answers with
//   "PlayerDataUpdated" (or "UserDataError") and the copy is rebuilt from its full texts.
// - Wallet and Inventory are shared objects replaced as a whole, so a caller holding the previous
//   one keeps a consistent (if old) view.
// - Requests go through DataNative::Current(); without one they are dropped with a log line.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/data/PlayerDataRecords.h"
#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Base::SDK::Callbacks {
class UserDataCallbackAction;
}

namespace VanteloSDK::Helpers::PlayerData {

using UserDataCallbackActionPtr = std::shared_ptr<Base::SDK::Callbacks::UserDataCallbackAction>;

// The reason texts callers pass with a change.
struct PlayerDataUpdateReasons {
    static constexpr const char* RewardAds = "Reward Ads";
    static constexpr const char* ItemBought = "Item Bought";
    static constexpr const char* ItemSold = "Item Sold";
    static constexpr const char* EventReward = "Event Reward";
    static constexpr const char* LoginReward = "Login Reward";
    static constexpr const char* PlayerLevelUp = "Player Level Up";
    static constexpr const char* LevelComplete = "Level Complete";
    static constexpr const char* ItemUpgrade = "Item Upgrade";
    static constexpr const char* BonusFeatures = "Bonus Features";
    static constexpr const char* Trade = "Trade";
    static constexpr const char* ClientServerMismatch = "Client-Server Mismatch";
    static constexpr const char* ItemPickedUp = "Item Picked Up";
    static constexpr const char* ServerUpdate = "Server Update";
    static constexpr const char* DailyBonus = "Daily Bonus From Client";
    static constexpr const char* Rush = "Rush";
    static constexpr const char* Gift = "Gift";
    static constexpr const char* Cancel = "Cancel";
    static constexpr const char* Collection = "Collection";
    static constexpr const char* Reset = "Reset";
    static constexpr const char* InitialValue = "Initial Value";
    static constexpr const char* Deeplink = "Deeplink From Client";
    static constexpr const char* PushNotification = "Push Notification From Client";
    static constexpr const char* OpenGacha = "Open Gacha";
    static constexpr const char* DebugTest = "Debug test";
    static constexpr const char* TierReward = "Tiered Reward From Client";
    static constexpr const char* SlotEvent = "SLOT Modified From Client";
};

// The data a unique item travels as: its catalogue item's fields (the item's own copy when the
// catalogue does not hold its id), with status, uniqueId, amount, delta and uniqueProperties of
// the unique item.
UniquePlayerItemData UniquePlayerItemDataFor(const UniquePlayerItem& uniquePlayerItem);

// [SECTION] wallet and inventory ----------------------------------------------------------------

class Wallet {
public:
    std::vector<PlayerCurrency> currencies;

    // The first currency with that id / exactly that name, or null.
    const PlayerCurrency* GetCurrency(int currencyId) const;
    const PlayerCurrency* GetCurrency(std::string_view currencyName) const;
    // Its currentBalance, or -1 when the wallet has no such currency.
    int GetCurrencyBalance(int currencyId) const;
    int GetCurrencyBalance(std::string_view currencyName) const;

    void Add(int currencyId, int amount, const std::string& reason, const std::string& location = "",
             const std::string& reasonDetails = "", const std::string& transactionId = "",
             const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
    void Subtract(int currencyId, int amount, const std::string& reason, const std::string& location = "",
                  const std::string& reasonDetails = "", const std::string& transactionId = "",
                  const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
};

class Inventory {
public:
    std::vector<PlayerItem> items;
    std::vector<UniquePlayerItem> uniqueItems;

    const PlayerItem* GetItem(int itemId) const;
    const PlayerItem* GetItem(std::string_view itemName) const;
    // Its amount, or -1 when the inventory has no such item.
    int GetItemAmount(int itemId) const;
    int GetItemAmount(std::string_view itemName) const;
    // True when the item is held with an amount above 0.
    bool InventoryHasItem(int itemId) const;
    bool InventoryHasItem(std::string_view itemName) const;
    const UniquePlayerItem* GetUniqueItem(std::string_view uniqueId) const;
    bool InventoryHasUniquePlayerItem(std::string_view uniqueId) const;
    // The gacha boxes held, in inventory order.
    std::vector<PlayerItem> GetGachas() const;

    void Add(int itemId, int amount, const std::string& reason, const std::string& location = "",
             const std::string& reasonDetails = "", const std::string& transactionId = "",
             const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
    void Subtract(int itemId, int amount, const std::string& reason, const std::string& location = "",
                  const std::string& reasonDetails = "", const std::string& transactionId = "",
                  const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
    // The native side's new unique item of that catalogue item; empty when it gives none.
    std::optional<UniquePlayerItem> CreateUniquePlayerItem(int itemId, const std::string& uniqueId);
    void AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem, const std::string& reason,
                                        const std::string& location = "",
                                        const std::string& reasonDetails = "",
                                        const std::string& transactionId = "",
                                        const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
    void UpdateUniquePlayerItemFromInventory(
        const UniquePlayerItem& uniquePlayerItem, const std::string& reason, const std::string& location = "",
        const std::string& reasonDetails = "", const std::string& transactionId = "",
        const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
    void RemoveUniquePlayerItemFromInventory(
        const UniquePlayerItem& uniquePlayerItem, const std::string& reason, const std::string& location = "",
        const std::string& reasonDetails = "", const std::string& transactionId = "",
        const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
};

// [SECTION] transactions ------------------------------------------------------------------------

struct Transaction {
    std::string source;
    std::string operation;
    std::string type;
    int entityId = 0;
    int amount = 0;
    std::optional<UniquePlayerItemData> uniquePlayerItem;
};
VANTELO_JSON_RECORD(Transaction, source, operation, type, entityId, amount, uniquePlayerItem)

// A batch of changes sent as one request. Every method returns the sequence; names the catalogue
// does not know add nothing. Submit does not clear it: submitting again sends the same batch.
class TransactionSequence {
public:
    static constexpr const char* SourceWallet = "Wallet";
    static constexpr const char* SourceInventory = "Inventory";
    static constexpr const char* OperationAdd = "Add";
    static constexpr const char* OperationSubtract = "Subtract";
    static constexpr const char* OperationUpdate = "Update";
    static constexpr const char* TypeCurrency = "Currency";
    static constexpr const char* TypeItem = "Item";
    static constexpr const char* TypeUniqueItem = "UniqueItem";
    static constexpr const char* TypeGacha = "Gacha";

    std::vector<Transaction> transactions;
    UserDataCallbackActionPtr customCallback;

    TransactionSequence& AddCurrency(int currencyId, int amount);
    TransactionSequence& AddCurrency(std::string_view currencyName, int amount);
    TransactionSequence& SubtractCurrency(int currencyId, int amount);
    TransactionSequence& SubtractCurrency(std::string_view currencyName, int amount);
    TransactionSequence& AddItem(int itemId, int amount);
    TransactionSequence& AddItem(std::string_view itemName, int amount);
    TransactionSequence& SubtractItem(int itemId, int amount);
    TransactionSequence& SubtractItem(std::string_view itemName, int amount);
    TransactionSequence& OpenGacha(int gachaId);
    TransactionSequence& OpenGacha(std::string_view gachaName);
    TransactionSequence& AddUniqueItem(const UniquePlayerItem& uniquePlayerItem);
    TransactionSequence& RemoveUniqueItem(const UniquePlayerItem& uniquePlayerItem);
    TransactionSequence& UpdateUniqueItem(const UniquePlayerItem& uniquePlayerItem);
    TransactionSequence& AddCallback(const UserDataCallbackActionPtr& userDataCallbackAction);
    TransactionSequence& Submit(const std::string& reason, const std::string& reasonDetails = "",
                                const std::string& location = "", const std::string& transactionId = "");

private:
    TransactionSequence& Append(const char* source, const char* operation, const char* type, int entityId,
                                int amount, std::optional<UniquePlayerItemData> unique = std::nullopt);
};

// [SECTION] the holder --------------------------------------------------------------------------

class PlayerDataHelper {
public:
    virtual ~PlayerDataHelper() = default;

    // Null until the first player data arrives.
    std::shared_ptr<PlayerData::Wallet> Wallet;
    std::shared_ptr<PlayerData::Inventory> Inventory;

    // A new, empty sequence on every call.
    TransactionSequence TransactionBuilder() const { return {}; }

    // Rebuilds the wallet and inventory copy; when either text is null, or either cannot be read,
    // nothing changes.
    virtual void UpdatePlayerData(const std::optional<std::string>& walletString,
                                  const std::optional<std::string>& inventoryString);

    void BuyBundle(int bundleId, const std::string& reason, const std::string& location = "",
                   const std::string& reasonDetails = "", const std::string& transactionId = "",
                   const std::vector<PerkItem>* perkItems = nullptr,
                   const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
    void OpenGacha(int gachaId, const std::string& reason, const std::string& location = "",
                   const std::string& reasonDetails = "", const std::vector<PerkItem>* perkItems = nullptr,
                   const UserDataCallbackActionPtr& userDataCallbackAction = nullptr);
};

}  // namespace VanteloSDK::Helpers::PlayerData
