/*
 * Fills the catalogue vectors from one parsed text and answers lookups over them by a linear scan.
 * An update parses first and replaces the four parts only after that succeeds. The lookups share
 * one search helper and differ only in the test they pass to it, so repeated ids or names resolve
 * to the earliest record.
 */
#include "sdk/data/VanteloGameDataHelper.h"

#include <algorithm>

namespace VanteloSDK::Helpers::GameData {

namespace {
// The result points into the vector passed in, so it must be a long-lived member, not a temporary.
template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}
// An entry without a name is never found by name, not even by an empty one.
bool NameIs(const std::string& entryName, std::string_view name) {
    return !entryName.empty() && entryName == name;
}
}  // namespace

bool VanteloGameDataHelper::UpdateVanteloGameData(const std::optional<std::string>& text) {
    if (!text) return false;
    std::optional<VanteloGameData> data = Json::JsonHelper::getObjectFromJson<VanteloGameData>(*text);
    if (!data) return false;  // the reader logged why; the previous catalogue stays
    // Clearing waits until the parse has succeeded, so a refused text cannot leave some parts
    // emptied and others not.
    Currencies.clear();
    for (const auto& c : data->currencies) Currencies.emplace_back(c);
    Items.clear();
    for (const auto& i : data->items) Items.emplace_back(i);
    Bundles.clear();
    for (const auto& b : data->bundles) Bundles.emplace_back(b);
    // The type needs its namespace here because the member Shop hides it inside the class.
    Shop = GameData::Shop(data->shop);
    return true;
}

const Currency* VanteloGameDataHelper::GetCurrency(int currencyId) const {
    return FindFirst(Currencies, [&](const Currency& c) { return c.Id == currencyId; });
}
const Currency* VanteloGameDataHelper::GetCurrency(std::string_view name) const {
    return FindFirst(Currencies, [&](const Currency& c) { return NameIs(c.Name, name); });
}
const Item* VanteloGameDataHelper::GetItem(int itemId) const {
    return FindFirst(Items, [&](const Item& i) { return i.Id == itemId; });
}
const Item* VanteloGameDataHelper::GetItem(std::string_view name) const {
    return FindFirst(Items, [&](const Item& i) { return NameIs(i.Name, name); });
}
const Bundle* VanteloGameDataHelper::GetBundle(int bundleId) const {
    return FindFirst(Bundles, [&](const Bundle& b) { return b.Id == bundleId; });
}
const Bundle* VanteloGameDataHelper::GetBundle(std::string_view name) const {
    return FindFirst(Bundles, [&](const Bundle& b) { return NameIs(b.Name, name); });
}
const Item* VanteloGameDataHelper::GetGacha(int gachaId) const {
    // IsGacha is part of the match, so an ordinary item cannot hide a later gacha with the same
    // id. With a plain item 7 followed by a gacha 7, GetItem(7) gives the first and GetGacha(7)
    // the second.
    return FindFirst(Items, [&](const Item& i) { return i.IsGacha && i.Id == gachaId; });
}
const Item* VanteloGameDataHelper::GetGacha(std::string_view name) const {
    return FindFirst(Items, [&](const Item& i) { return i.IsGacha && NameIs(i.Name, name); });
}

std::vector<Item> VanteloGameDataHelper::GetAllGachas() const {
    std::vector<Item> gachas;
    // Fills the result with copies in catalogue order, so the list outlives the next update,
    // unlike the pointers from the lookups.
    std::copy_if(Items.begin(), Items.end(), std::back_inserter(gachas),
                 [](const Item& i) { return i.IsGacha; });
    return gachas;
}

}  // namespace VanteloSDK::Helpers::GameData
