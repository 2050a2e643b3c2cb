/*
 * Implements a string-keyed dictionary as a plain vector searched from the front, which preserves
 * insertion order at the price of a linear lookup. Adding goes through operator[], which relies on
 * Find to keep keys unique. Pointers and references to values last only until an entry is added or
 * removed, as the vector may then move its elements.
 */
#include "sdk/json/ObjectDictionary.h"

#include <algorithm>

namespace VanteloSDK::Json {

std::string_view ObjectValueTypeName(const ObjectValue& value) {
    // Each alternative has an exact overload. A new arithmetic one without its own could convert
    // silently: a short would be reported as "int".
    struct Namer {
        std::string_view operator()(std::nullptr_t) const { return "null"; }
        std::string_view operator()(const std::string&) const { return "string"; }
        std::string_view operator()(bool) const { return "bool"; }
        std::string_view operator()(float) const { return "float"; }
        std::string_view operator()(int) const { return "int"; }
        std::string_view operator()(int64_t) const { return "long"; }
        std::string_view operator()(const JSONObjectPtr&) const { return "JSONObject"; }
        std::string_view operator()(const ObjectDictionaryPtr&) const { return "Dictionary<string, object>"; }
        std::string_view operator()(const std::vector<std::string>&) const { return "List<string>"; }
        std::string_view operator()(const std::vector<bool>&) const { return "List<bool>"; }
        std::string_view operator()(const std::vector<float>&) const { return "List<float>"; }
        std::string_view operator()(const std::vector<int>&) const { return "List<int>"; }
        std::string_view operator()(double) const { return "double"; }
        std::string_view operator()(unsigned) const { return "uint"; }
        std::string_view operator()(const std::vector<int64_t>&) const { return "List<long>"; }
    };
    return std::visit(Namer{}, value);
}

ObjectDictionary::ObjectDictionary(std::initializer_list<Entry> entries) {
    // Add makes a repeated key overwrite the value but keep its first place: a=1, b=2, a=3 becomes
    // a=3, b=2.
    for (const auto& e : entries) Add(e.first, e.second);
}

ObjectValue& ObjectDictionary::operator[](std::string_view key) {
    if (ObjectValue* v = Find(key)) return *v;
    _entries.emplace_back(std::string(key), nullptr);
    return _entries.back().second;
}

const ObjectValue* ObjectDictionary::Find(std::string_view key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

ObjectValue* ObjectDictionary::Find(std::string_view key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

bool ObjectDictionary::Remove(std::string_view key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    if (it == _entries.end()) return false;
    // Erasing shifts the later entries down, so their order survives.
    _entries.erase(it);
    return true;
}

}  // namespace VanteloSDK::Json
