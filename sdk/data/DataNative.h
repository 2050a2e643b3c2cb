/*
 * Gives the data holders one abstract interface to the native side, so that they depend on this
 * class and not on its implementation. A caller fetches the object through Current(), tests it for
 * null and then calls an operation. To get an answer for a single request, it first registers an
 * action with AddCustomCallback and passes the resulting id as customCallbackId. The wallet,
 * inventory and mission requests return void, so the call itself tells nothing about their
 * outcome.
 */
#pragma once
// The native operations the data holders send their requests through, and the catalogue they look
// names up in. The SDK's implementation object provides them and registers itself as the current
// one for the process; until one is registered, requests are dropped with a log line and name
// lookups find nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/data/PlayerDataRecords.h"

namespace VanteloSDK::Base::SDK::Callbacks {
// Declared by name only, which is enough for the shared_ptr parameter below; code that creates an
// action needs the full type.
class UserDataCallbackAction;
}

namespace VanteloSDK::Helpers {

namespace GameData {
// Only a reference to it is returned here, so this header can do without the definition.
class VanteloGameDataHelper;
}

class DataNative {
public:
    // Virtual, so that deleting an implementation through a DataNative pointer runs the derived
    // destructor. It does not clear the registration.
    virtual ~DataNative() = default;

    // The registered implementation, or null.
    static DataNative* Current();
    // Stores the raw pointer without taking ownership: the object must stay alive while it is
    // registered. A later call replaces the earlier object, and null returns to the unregistered
    // state.
    static void SetCurrent(DataNative* native);

    // Returns a reference, so a missing catalogue cannot be reported; an implementation must have
    // the object ready once it is registered.
    virtual GameData::VanteloGameDataHelper& GetGameDataObject() = 0;
    // Registers a per-request callback with the user-data callbacks (an existing id is kept) and
    // gives its id.
    virtual std::string AddCustomCallback(
        const std::shared_ptr<Base::SDK::Callbacks::UserDataCallbackAction>& action) = 0;

    // ---- player data (an empty customCallbackId is a request without callback) ----
    virtual void ProcessUserDataTransactions(const std::string& transactions, const std::string& reason,
                                             const std::string& location, const std::string& reasonDetails,
                                             const std::string& transactionId,
                                             const std::string& customCallbackId) = 0;
    // The ids and amounts are neighbouring ints and the texts neighbouring strings, so swapped
    // arguments still compile. A call starting with (5, 100) means 100 units of currency 5, not
    // the reverse.
    virtual void AddCurrencyToWallet(int currencyId, int amount, const std::string& reason,
                                     const std::string& location, const std::string& reasonDetails,
                                     const std::string& transactionId,
                                     const std::string& customCallbackId) = 0;
    // Takes the same arguments in the same order as AddCurrencyToWallet; only the method chosen
    // tells the direction of the change.
    virtual void SubtractCurrencyFromWallet(int currencyId, int amount, const std::string& reason,
                                            const std::string& location, const std::string& reasonDetails,
                                            const std::string& transactionId,
                                            const std::string& customCallbackId) = 0;
    // The first int is an item id here. Currency ids have the same type, so the compiler does not
    // catch a mix-up.
    virtual void AddItemToInventory(int itemId, int amount, const std::string& reason,
                                    const std::string& location, const std::string& reasonDetails,
                                    const std::string& transactionId,
                                    const std::string& customCallbackId) = 0;
    virtual void SubtractItemFromInventory(int itemId, int amount, const std::string& reason,
                                           const std::string& location, const std::string& reasonDetails,
                                           const std::string& transactionId,
                                           const std::string& customCallbackId) = 0;
    // Hands the item back directly and not through a callback id. The result can be empty, so test
    // it before passing it to the three methods below, which take a reference.
    virtual std::optional<PlayerData::UniquePlayerItem> CreateUniquePlayerItem(
        int itemId, const std::string& uniqueId) = 0;
    // Takes the whole record in place of an id and an amount, so one call covers exactly one item.
    virtual void AddUniquePlayerItemToInventory(const PlayerData::UniquePlayerItem& uniquePlayerItem,
                                                const std::string& reason, const std::string& location,
                                                const std::string& reasonDetails,
                                                const std::string& transactionId,
                                                const std::string& customCallbackId) = 0;
    virtual void UpdateUniquePlayerItemFromInventory(const PlayerData::UniquePlayerItem& uniquePlayerItem,
                                                     const std::string& reason, const std::string& location,
                                                     const std::string& reasonDetails,
                                                     const std::string& transactionId,
                                                     const std::string& customCallbackId) = 0;
    // Needs the full record as well, not just its unique id.
    virtual void RemoveUniquePlayerItemFromInventory(const PlayerData::UniquePlayerItem& uniquePlayerItem,
                                                     const std::string& reason, const std::string& location,
                                                     const std::string& reasonDetails,
                                                     const std::string& transactionId,
                                                     const std::string& customCallbackId) = 0;
    // perkItems is a pointer and may be null, so an implementation has to test it before reading.
    // It sits between transactionId and customCallbackId, which differs from the wallet and
    // inventory calls.
    virtual void BuyBundle(int bundleId, const std::string& reason, const std::string& location,
                           const std::string& reasonDetails, const std::string& transactionId,
                           const std::vector<PlayerData::PerkItem>* perkItems,
                           const std::string& customCallbackId) = 0;
    // Has no transactionId, unlike BuyBundle, so perkItems comes straight after reasonDetails.
    virtual void OpenGacha(int gachaId, const std::string& reason, const std::string& location,
                           const std::string& reasonDetails,
                           const std::vector<PlayerData::PerkItem>* perkItems,
                           const std::string& customCallbackId) = 0;

    // ---- images ----
    virtual std::optional<std::string> GetImagePath(const std::string& url) = 0;
    // ResolveImagePath calls this only after GetImagePath came back empty. The id and imageType
    // ("currency", "item" or "bundle" from the catalogue entries) name the entry that wants the
    // image.
    virtual void RequestImage(const std::string& url, int id, const std::string& imageType) = 0;

    // ---- missions (location comes after reasonDetails here; the native call swaps them) ----
    virtual void UpdateContainerAndMissionProgress(const std::string& containerProgressList,
                                                   const std::string& missionProgressList,
                                                   const std::string& reason,
                                                   const std::string& reasonDetails,
                                                   const std::string& location,
                                                   const std::string& transactionId) = 0;
    // Like the other mission calls it takes no customCallbackId, so a per-request callback cannot
    // be attached.
    virtual void UpdateContainerProgress(const std::string& containerProgressList, const std::string& reason,
                                         const std::string& reasonDetails, const std::string& location,
                                         const std::string& transactionId) = 0;
    // Its list is plain text, just like a container list, so passing the wrong one still compiles.
    virtual void UpdateMissionProgress(const std::string& missionProgressList, const std::string& reason,
                                       const std::string& reasonDetails, const std::string& location,
                                       const std::string& transactionId) = 0;
    // Has the same signature as UpdateContainerProgress; only the method name separates a claim
    // from an update.
    virtual void ClaimContainersReward(const std::string& containerProgressList, const std::string& reason,
                                       const std::string& reasonDetails, const std::string& location,
                                       const std::string& transactionId) = 0;
    // Takes mission progress, not container progress, with reasonDetails ahead of location as in
    // the rest of this group.
    virtual void ClaimMissionsReward(const std::string& missionProgressList, const std::string& reason,
                                     const std::string& reasonDetails, const std::string& location,
                                     const std::string& transactionId) = 0;
};

}  // namespace VanteloSDK::Helpers
