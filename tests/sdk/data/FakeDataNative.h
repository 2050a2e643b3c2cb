/*
 * Turns what the data holders send to their native side into text that a test can compare line by
 * line. The overrides that send something pass their arguments to Record in parameter order, and
 * Record joins them into one entry of calls. Two of them also answer: CreateUniquePlayerItem
 * returns createdItem and GetImagePath looks in imagePaths, so a test fills those fields before it
 * makes the call. GetGameDataObject and AddCustomCallback do not write to calls.
 */
#pragma once
// A native side for the data holders that writes every request as one line and owns a real
// catalogue. It registers itself as the current native side while it lives.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/UserDataCallbackAction.h"
#include "sdk/data/DataNative.h"
#include "sdk/data/VanteloGameDataHelper.h"
#include "sdk/json/JsonHelper.h"

namespace sdkdatatest {

using namespace VanteloSDK::Helpers;
using PlayerData::PerkItem;
using PlayerData::UniquePlayerItem;

class FakeDataNative : public DataNative {
public:
    // The fake has to be created before the holder call that needs a native side. The destructor
    // registers nullptr and not an earlier instance, so keep one fake alive at a time.
    FakeDataNative() { SetCurrent(this); }
    ~FakeDataNative() override { SetCurrent(nullptr); }

    GameData::VanteloGameDataHelper catalogue;
    // Grows in call order and is not emptied here, so a test that checks step by step clears it in
    // between.
    std::vector<std::string> calls;
    std::vector<std::string> registeredCallbacks;
    std::map<std::string, std::string> imagePaths;  // url -> local file
    std::optional<UniquePlayerItem> createdItem;

    GameData::VanteloGameDataHelper& GetGameDataObject() override { return catalogue; }
    std::string AddCustomCallback(
        const std::shared_ptr<VanteloSDK::Base::SDK::Callbacks::UserDataCallbackAction>& action) override {
        // Only the id is kept, and it goes back unchanged; the action is neither stored nor run
        // here.
        registeredCallbacks.push_back(action->CallbackId);
        return action->CallbackId;
    }

    void ProcessUserDataTransactions(const std::string& t, const std::string& r, const std::string& l,
                                     const std::string& d, const std::string& id,
                                     const std::string& cb) override {
        Record("processUserDataTransactions", {t, r, l, d, id, cb});
    }
    void AddCurrencyToWallet(int c, int n, const std::string& r, const std::string& l, const std::string& d,
                             const std::string& id, const std::string& cb) override {
        Record("addCurrencyToWallet", {std::to_string(c), std::to_string(n), r, l, d, id, cb});
    }
    void SubtractCurrencyFromWallet(int c, int n, const std::string& r, const std::string& l,
                                    const std::string& d, const std::string& id,
                                    const std::string& cb) override {
        Record("subtractCurrencyFromWallet", {std::to_string(c), std::to_string(n), r, l, d, id, cb});
    }
    void AddItemToInventory(int i, int n, const std::string& r, const std::string& l, const std::string& d,
                            const std::string& id, const std::string& cb) override {
        Record("addItemToInventory", {std::to_string(i), std::to_string(n), r, l, d, id, cb});
    }
    void SubtractItemFromInventory(int i, int n, const std::string& r, const std::string& l,
                                   const std::string& d, const std::string& id,
                                   const std::string& cb) override {
        Record("subtractItemFromInventory", {std::to_string(i), std::to_string(n), r, l, d, id, cb});
    }
    std::optional<UniquePlayerItem> CreateUniquePlayerItem(int itemId, const std::string& uniqueId) override {
        // Logged before the answer, so the attempt shows even while createdItem is empty and the
        // caller gets no item.
        Record("createUniqueItem", {std::to_string(itemId), uniqueId});
        return createdItem;
    }
    void AddUniquePlayerItemToInventory(const UniquePlayerItem& u, const std::string& r, const std::string& l,
                                        const std::string& d, const std::string& id,
                                        const std::string& cb) override {
        // Of the item only uniqueId reaches the line; a change in its other fields cannot be seen
        // in calls.
        Record("addUniqueItemToInventory", {u.uniqueId, r, l, d, id, cb});
    }
    void UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& u, const std::string& r,
                                             const std::string& l, const std::string& d,
                                             const std::string& id, const std::string& cb) override {
        Record("updateUniqueItemFromInventory", {u.uniqueId, r, l, d, id, cb});
    }
    void RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& u, const std::string& r,
                                             const std::string& l, const std::string& d,
                                             const std::string& id, const std::string& cb) override {
        Record("removeUniqueItemFromInventory", {u.uniqueId, r, l, d, id, cb});
    }
    void BuyBundle(int b, const std::string& r, const std::string& l, const std::string& d,
                   const std::string& id, const std::vector<PerkItem>* perks,
                   const std::string& cb) override {
        Record("buyBundle", {std::to_string(b), r, l, d, id, Perks(perks), cb});
    }
    void OpenGacha(int g, const std::string& r, const std::string& l, const std::string& d,
                   const std::vector<PerkItem>* perks, const std::string& cb) override {
        // There is no id parameter here, so the line has six fields where buyBundle has seven.
        Record("openGacha", {std::to_string(g), r, l, d, Perks(perks), cb});
    }
    std::optional<std::string> GetImagePath(const std::string& url) override {
        Record("getImagePath", {url});
        // The url must match exactly. find is used because operator[] would add an empty path for
        // an unknown url, and the next call would then return that.
        auto it = imagePaths.find(url);
        if (it == imagePaths.end()) return std::nullopt;
        return it->second;
    }
    void RequestImage(const std::string& url, int id, const std::string& type) override {
        // Nothing is added to imagePaths, so a later GetImagePath for the same url still finds no
        // file.
        Record("requestImage", {url, std::to_string(id), type});
    }
    void UpdateContainerAndMissionProgress(const std::string& c, const std::string& m, const std::string& r,
                                           const std::string& d, const std::string& l,
                                           const std::string& id) override {
        // From here on the order is r, d, l, while the inventory calls use r, l, d. All are
        // strings, so a swap would compile and show only in the logged line.
        Record("UpdateContainerAndMissionProgress", {c, m, r, d, l, id});
    }
    void UpdateContainerProgress(const std::string& c, const std::string& r, const std::string& d,
                                 const std::string& l, const std::string& id) override {
        Record("UpdateContainerProgress", {c, r, d, l, id});
    }
    void UpdateMissionProgress(const std::string& m, const std::string& r, const std::string& d,
                               const std::string& l, const std::string& id) override {
        Record("UpdateMissionProgress", {m, r, d, l, id});
    }
    void ClaimContainersReward(const std::string& c, const std::string& r, const std::string& d,
                               const std::string& l, const std::string& id) override {
        Record("ClaimContainersReward", {c, r, d, l, id});
    }
    void ClaimMissionsReward(const std::string& m, const std::string& r, const std::string& d,
                             const std::string& l, const std::string& id) override {
        Record("ClaimMissionsReward", {m, r, d, l, id});
    }

private:
    // A null pointer gives the text null, while a pointer to an empty vector still goes through
    // JsonHelper.
    static std::string Perks(const std::vector<PerkItem>* perks) {
        return perks ? VanteloSDK::Json::JsonHelper::getJSONFromObject(*perks) : "null";
    }
    // requestImage with u/box, 5 and item becomes requestImage(u/box|5|item). Empty arguments keep
    // their place as adjacent bars, and a bar inside an argument is not escaped.
    void Record(const std::string& method, const std::vector<std::string>& args) {
        std::string line = method + "(";
        // The bar goes before each argument but the first, so an empty list gives just the name
        // and brackets.
        for (size_t k = 0; k < args.size(); ++k) line += (k ? "|" : "") + args[k];
        calls.push_back(line + ")");
    }
};

}  // namespace sdkdatatest
