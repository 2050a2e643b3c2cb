/*
 * Holds a copy of the player's wallet and inventory, answers lookups on it and forwards change
 * requests to the registered native side. Change requests do not edit the copy; UpdatePlayerData
 * replaces it when new wallet and inventory texts arrive. Single changes are sent at once, while a
 * TransactionSequence collects steps and sends them together on Submit. Each request first fetches
 * the native side and stops with a warning if there is none, and only then registers the caller's
 * callback, whose id travels with the request.
 */
#include "sdk/data/PlayerDataHelper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "sdk/data/DataNative.h"
#include "sdk/data/VanteloGameDataHelper.h"

namespace VanteloSDK::Helpers::PlayerData {

namespace {

// Gives a pointer into the searched vector, valid only while that vector is alive and unchanged.
// The earliest match wins, and no match gives null.
template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// The registered native side, or null after logging that the request is dropped.
DataNative* NativeFor(std::string_view request) {
    DataNative* native = DataNative::Current();
    if (!native)
        engine::Log::Warning("Player data request " + std::string(request) +
                             " dropped: the SDK is not set up");
    return native;
}

// The id of the registered callback, or the empty id of a request without one.
std::string CallbackIdOf(DataNative& native, const UserDataCallbackActionPtr& action) {
    return action ? native.AddCustomCallback(action) : std::string();
}

// The game data belongs to the native side, so the pointer must not be kept beyond the current
// use. Unlike NativeFor this logs nothing when there is no native side; the callers treat null as
// "not found".
const GameData::VanteloGameDataHelper* Catalogue() {
    DataNative* native = DataNative::Current();
    return native ? &native->GetGameDataObject() : nullptr;
}

}  // namespace

// Builds the wire form of a unique item from two sources: the general item fields come from the
// game data if it knows the id, otherwise from the Item part of the argument. The fields that
// belong to this one instance always come from the argument.
UniquePlayerItemData UniquePlayerItemDataFor(const UniquePlayerItem& uniquePlayerItem) {
    const GameData::VanteloGameDataHelper* catalogue = Catalogue();
    const Item* catalogueItem = catalogue ? catalogue->GetItem(uniquePlayerItem.Id) : nullptr;
    // Both branches are references to const Item, so choosing between them copies nothing. The
    // cast is needed to give them a common type.
    UniquePlayerItemData data = UniquePlayerItemDataFromItem(
        catalogueItem ? *catalogueItem : static_cast<const Item&>(uniquePlayerItem));
    // Set after the conversion, so these values hold whichever source was used. Two instances of
    // the same item share the general fields and differ here, for example in uniqueId.
    data.status = uniquePlayerItem.status;
    data.uniqueId = uniquePlayerItem.uniqueId;
    data.amount = uniquePlayerItem.amount;
    data.delta = uniquePlayerItem.delta;
    data.uniqueProperties = uniquePlayerItem.uniqueProperties;
    return data;
}

// ---- wallet ------------------------------------------------------------------------------------

const PlayerCurrency* Wallet::GetCurrency(int currencyId) const {
    // The pointer leads into this wallet's own list, so it must not outlive the wallet object.
    return FindFirst(currencies, [&](const PlayerCurrency& c) { return c.Id == currencyId; });
}
const PlayerCurrency* Wallet::GetCurrency(std::string_view currencyName) const {
    return FindFirst(currencies, [&](const PlayerCurrency& c) { return c.Name == currencyName; });
}
// Returns -1 when the wallet has no entry for the currency, which keeps that case apart from a
// held currency with balance 0. Check for it before using the result in a sum.
int Wallet::GetCurrencyBalance(int currencyId) const {
    const PlayerCurrency* c = GetCurrency(currencyId);
    return c ? c->currentBalance : -1;
}
int Wallet::GetCurrencyBalance(std::string_view currencyName) const {
    const PlayerCurrency* c = GetCurrency(currencyName);
    return c ? c->currentBalance : -1;
}

// Only asks for the change; currencies stays as it is, so a balance read straight after the call
// does not yet include the amount.
void Wallet::Add(int currencyId, int amount, const std::string& reason, const std::string& location,
                 const std::string& reasonDetails, const std::string& transactionId,
                 const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("addCurrencyToWallet");
    if (!native) return;
    // The callback is registered here, after the null check, so a dropped request leaves no
    // callback behind that nobody would call.
    native->AddCurrencyToWallet(currencyId, amount, reason, location, reasonDetails, transactionId,
                                CallbackIdOf(*native, userDataCallbackAction));
}

// The amount is passed on with its sign unchanged; the direction lies in the choice of native
// method. To take 30 away, pass 30.
void Wallet::Subtract(int currencyId, int amount, const std::string& reason, const std::string& location,
                      const std::string& reasonDetails, const std::string& transactionId,
                      const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("subtractCurrencyFromWallet");
    if (!native) return;
    native->SubtractCurrencyFromWallet(currencyId, amount, reason, location, reasonDetails, transactionId,
                                       CallbackIdOf(*native, userDataCallbackAction));
}

// ---- inventory ---------------------------------------------------------------------------------

const PlayerItem* Inventory::GetItem(int itemId) const {
    // Searches the ordinary items only. Unique items sit in a separate list and are found by
    // uniqueId through GetUniqueItem.
    return FindFirst(items, [&](const PlayerItem& i) { return i.Id == itemId; });
}
const PlayerItem* Inventory::GetItem(std::string_view itemName) const {
    return FindFirst(items, [&](const PlayerItem& i) { return i.Name == itemName; });
}
// As with balances, -1 means there is no entry, while 0 can come from an entry that is still
// listed with nothing left.
int Inventory::GetItemAmount(int itemId) const {
    const PlayerItem* i = GetItem(itemId);
    return i ? i->amount : -1;
}
int Inventory::GetItemAmount(std::string_view itemName) const {
    const PlayerItem* i = GetItem(itemName);
    return i ? i->amount : -1;
}
bool Inventory::InventoryHasItem(int itemId) const {
    const PlayerItem* i = GetItem(itemId);
    // Being listed is not enough: an entry with amount 0 counts as not held.
    return i && i->amount > 0;
}
bool Inventory::InventoryHasItem(std::string_view itemName) const {
    const PlayerItem* i = GetItem(itemName);
    return i && i->amount > 0;
}
const UniquePlayerItem* Inventory::GetUniqueItem(std::string_view uniqueId) const {
    return FindFirst(uniqueItems, [&](const UniquePlayerItem& u) { return u.uniqueId == uniqueId; });
}
// Tests presence only and ignores the amount, unlike InventoryHasItem.
bool Inventory::InventoryHasUniquePlayerItem(std::string_view uniqueId) const {
    return GetUniqueItem(uniqueId) != nullptr;
}
// Copies the matching entries, so the result can be kept after the inventory is replaced. With no
// gachas it is empty.
std::vector<PlayerItem> Inventory::GetGachas() const {
    std::vector<PlayerItem> gachas;
    std::copy_if(items.begin(), items.end(), std::back_inserter(gachas),
                 [](const PlayerItem& i) { return i.IsGacha; });
    return gachas;
}

void Inventory::Add(int itemId, int amount, const std::string& reason, const std::string& location,
                    const std::string& reasonDetails, const std::string& transactionId,
                    const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("addItemToInventory");
    if (!native) return;
    native->AddItemToInventory(itemId, amount, reason, location, reasonDetails, transactionId,
                               CallbackIdOf(*native, userDataCallbackAction));
}

void Inventory::Subtract(int itemId, int amount, const std::string& reason, const std::string& location,
                         const std::string& reasonDetails, const std::string& transactionId,
                         const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("subtractItemFromInventory");
    if (!native) return;
    native->SubtractItemFromInventory(itemId, amount, reason, location, reasonDetails, transactionId,
                                      CallbackIdOf(*native, userDataCallbackAction));
}

// The new item is returned but not put into uniqueItems. Storing it with the player takes a
// separate AddUniquePlayerItemToInventory call. Without a native side the result is nullopt.
std::optional<UniquePlayerItem> Inventory::CreateUniquePlayerItem(int itemId, const std::string& uniqueId) {
    DataNative* native = NativeFor("createUniqueItem");
    if (!native) return std::nullopt;
    return native->CreateUniquePlayerItem(itemId, uniqueId);
}

void Inventory::AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem,
                                               const std::string& reason, const std::string& location,
                                               const std::string& reasonDetails,
                                               const std::string& transactionId,
                                               const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("addUniqueItemToInventory");
    if (!native) return;
    // The item is handed over as the caller filled it in; merging with the game data through
    // UniquePlayerItemDataFor is done here only for transaction steps.
    native->AddUniquePlayerItemToInventory(uniquePlayerItem, reason, location, reasonDetails, transactionId,
                                           CallbackIdOf(*native, userDataCallbackAction));
}

void Inventory::UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                    const std::string& reason, const std::string& location,
                                                    const std::string& reasonDetails,
                                                    const std::string& transactionId,
                                                    const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("updateUniqueItemFromInventory");
    if (!native) return;
    // The complete item is passed, not a list of changed fields, so start from the current item
    // and alter what is needed.
    native->UpdateUniquePlayerItemFromInventory(uniquePlayerItem, reason, location, reasonDetails,
                                                transactionId, CallbackIdOf(*native, userDataCallbackAction));
}

void Inventory::RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                    const std::string& reason, const std::string& location,
                                                    const std::string& reasonDetails,
                                                    const std::string& transactionId,
                                                    const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("removeUniqueItemFromInventory");
    if (!native) return;
    native->RemoveUniquePlayerItemFromInventory(uniquePlayerItem, reason, location, reasonDetails,
                                                transactionId, CallbackIdOf(*native, userDataCallbackAction));
}

// ---- transactions ------------------------------------------------------------------------------

TransactionSequence& TransactionSequence::Append(const char* source, const char* operation, const char* type,
                                                 int entityId, int amount,
                                                 std::optional<UniquePlayerItemData> unique) {
    // Steps are kept in the order of the calls. The unique record is filled only for unique items
    // and stays empty for currencies, items and gachas.
    transactions.push_back({source, operation, type, entityId, amount, std::move(unique)});
    return *this;
}

TransactionSequence& TransactionSequence::AddCurrency(int currencyId, int amount) {
    return Append(SourceWallet, OperationAdd, TypeCurrency, currencyId, amount);
}
// Names are resolved when the step is added, not on Submit. If the name is unknown or there is no
// native side, no step is added and nothing is logged, while the rest of the sequence goes on.
TransactionSequence& TransactionSequence::AddCurrency(std::string_view currencyName, int amount) {
    const auto* catalogue = Catalogue();
    const Currency* c = catalogue ? catalogue->GetCurrency(currencyName) : nullptr;
    return c ? AddCurrency(c->Id, amount) : *this;
}
// The amount of a subtraction travels positive; the native side subtracts it.
TransactionSequence& TransactionSequence::SubtractCurrency(int currencyId, int amount) {
    // SubtractCurrency(5, 30) stores entity 5 with amount 30, so only the operation tells it apart
    // from AddCurrency(5, 30).
    return Append(SourceWallet, OperationSubtract, TypeCurrency, currencyId, amount);
}
TransactionSequence& TransactionSequence::SubtractCurrency(std::string_view currencyName, int amount) {
    const auto* catalogue = Catalogue();
    const Currency* c = catalogue ? catalogue->GetCurrency(currencyName) : nullptr;
    return c ? SubtractCurrency(c->Id, amount) : *this;
}
TransactionSequence& TransactionSequence::AddItem(int itemId, int amount) {
    return Append(SourceInventory, OperationAdd, TypeItem, itemId, amount);
}
TransactionSequence& TransactionSequence::AddItem(std::string_view itemName, int amount) {
    const auto* catalogue = Catalogue();
    // Looks in the game data, not in the player's inventory, so an item the player does not own
    // yet can be added by name.
    const Item* i = catalogue ? catalogue->GetItem(itemName) : nullptr;
    return i ? AddItem(i->Id, amount) : *this;
}
TransactionSequence& TransactionSequence::SubtractItem(int itemId, int amount) {
    return Append(SourceInventory, OperationSubtract, TypeItem, itemId, amount);
}
TransactionSequence& TransactionSequence::SubtractItem(std::string_view itemName, int amount) {
    const auto* catalogue = Catalogue();
    const Item* i = catalogue ? catalogue->GetItem(itemName) : nullptr;
    return i ? SubtractItem(i->Id, amount) : *this;
}
TransactionSequence& TransactionSequence::OpenGacha(int gachaId) {
    // The amount is fixed at 1, so opening three takes three calls and makes three steps.
    return Append(SourceInventory, OperationAdd, TypeGacha, gachaId, 1);
}
TransactionSequence& TransactionSequence::OpenGacha(std::string_view gachaName) {
    const auto* catalogue = Catalogue();
    const Item* g = catalogue ? catalogue->GetGacha(gachaName) : nullptr;
    return g ? OpenGacha(g->Id) : *this;
}
TransactionSequence& TransactionSequence::AddUniqueItem(const UniquePlayerItem& uniquePlayerItem) {
    // The entity id is 0 because the attached record identifies the item. That record is built
    // now, so later changes to the argument do not reach the sequence.
    return Append(SourceInventory, OperationAdd, TypeUniqueItem, 0, 1,
                  UniquePlayerItemDataFor(uniquePlayerItem));
}
TransactionSequence& TransactionSequence::RemoveUniqueItem(const UniquePlayerItem& uniquePlayerItem) {
    // The amount is -1 here, whereas SubtractItem stores its amount as given.
    return Append(SourceInventory, OperationSubtract, TypeUniqueItem, 0, -1,
                  UniquePlayerItemDataFor(uniquePlayerItem));
}
TransactionSequence& TransactionSequence::UpdateUniqueItem(const UniquePlayerItem& uniquePlayerItem) {
    // An update changes no count, so the amount is 0 and the new state lies wholly in the attached
    // record.
    return Append(SourceInventory, OperationUpdate, TypeUniqueItem, 0, 0,
                  UniquePlayerItemDataFor(uniquePlayerItem));
}
TransactionSequence& TransactionSequence::AddCallback(
    const UserDataCallbackActionPtr& userDataCallbackAction) {
    // A sequence has one callback for the whole submission. A second call replaces the first, and
    // a null pointer removes it.
    customCallback = userDataCallbackAction;
    return *this;
}

TransactionSequence& TransactionSequence::Submit(const std::string& reason, const std::string& reasonDetails,
                                                 const std::string& location,
                                                 const std::string& transactionId) {
    DataNative* native = NativeFor("processUserDataTransactions");
    if (!native) return *this;
    const std::string list = Json::JsonHelper::getJSONFromObject(transactions);
    // The native call takes location before reasonDetails, the reverse of this method's own
    // parameters. Both are strings, so the compiler would not notice a swap.
    native->ProcessUserDataTransactions(list, reason, location, reasonDetails, transactionId,
                                        CallbackIdOf(*native, customCallback));
    // The steps and the callback are kept after sending, so submitting the same object again sends
    // the same steps again. Use a new sequence for new work.
    return *this;
}

// ---- the holder --------------------------------------------------------------------------------

void PlayerDataHelper::UpdatePlayerData(const std::optional<std::string>& walletString,
                                        const std::optional<std::string>& inventoryString) {
    // Both texts are required: if either is missing, the present wallet and inventory stay in
    // place even when the other text is readable.
    if (!walletString || !inventoryString) return;
    std::optional<WalletData> walletData = Json::JsonHelper::getObjectFromJson<WalletData>(*walletString);
    if (!walletData) return;
    std::optional<InventoryData> inventoryData =
        Json::JsonHelper::getObjectFromJson<InventoryData>(*inventoryString);
    if (!inventoryData) return;  // both or neither: a half-updated copy would mix two answers

    // The new objects are filled completely before the members are touched. The type needs its
    // namespace here because the member named Wallet hides it.
    auto wallet = std::make_shared<PlayerData::Wallet>();
    wallet->currencies.reserve(walletData->currencies.size());
    for (const auto& c : walletData->currencies) wallet->currencies.emplace_back(c);
    auto inventory = std::make_shared<PlayerData::Inventory>();
    inventory->items.reserve(inventoryData->items.size());
    for (const auto& i : inventoryData->items) inventory->items.emplace_back(i);
    inventory->uniqueItems.reserve(inventoryData->uniqueItems.size());
    for (const auto& u : inventoryData->uniqueItems) inventory->uniqueItems.emplace_back(u);
    // Swapping the pointers instead of editing the lists leaves the old objects intact for a
    // caller that still shares them. Such a caller sees the old data until it reads the member
    // again.
    Wallet = std::move(wallet);
    Inventory = std::move(inventory);
}

void PlayerDataHelper::BuyBundle(int bundleId, const std::string& reason, const std::string& location,
                                 const std::string& reasonDetails, const std::string& transactionId,
                                 const std::vector<PerkItem>* perkItems,
                                 const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("buyBundle");
    if (!native) return;
    // The perkItems pointer is passed on as it is, null included, so the vector behind it must
    // stay alive for the length of the call.
    native->BuyBundle(bundleId, reason, location, reasonDetails, transactionId, perkItems,
                      CallbackIdOf(*native, userDataCallbackAction));
}

// Sent at once as its own request, while TransactionSequence::OpenGacha only queues a step. Unlike
// BuyBundle it takes no transaction id.
void PlayerDataHelper::OpenGacha(int gachaId, const std::string& reason, const std::string& location,
                                 const std::string& reasonDetails, const std::vector<PerkItem>* perkItems,
                                 const UserDataCallbackActionPtr& userDataCallbackAction) {
    DataNative* native = NativeFor("openGacha");
    if (!native) return;
    native->OpenGacha(gachaId, reason, location, reasonDetails, perkItems,
                      CallbackIdOf(*native, userDataCallbackAction));
}

}  // namespace VanteloSDK::Helpers::PlayerData
