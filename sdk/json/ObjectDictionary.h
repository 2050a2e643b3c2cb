#pragma once
// A dictionary from string to a loosely typed value: what tracking parameters and other hand-built
// payloads are made of before they become JSON. Entries keep the order in which they were added,
// so the printed JSON lists them in that order.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/json/JSONObject.h"

namespace VanteloSDK::Json {

class ObjectDictionary;
using ObjectDictionaryPtr = std::shared_ptr<ObjectDictionary>;

// The values a dictionary may hold. double and unsigned are representable but not accepted by the
// JSON conversion (they are logged and left out there), as are lists of anything but string, bool,
// float and int.
using ObjectValue =
    std::variant<std::nullptr_t, std::string, bool, float, int, int64_t, JSONObjectPtr, ObjectDictionaryPtr,
                 std::vector<std::string>, std::vector<bool>, std::vector<float>, std::vector<int>, double,
                 unsigned, std::vector<int64_t>>;

// The type name the JSON conversion reports for a value it refuses (and for the others).
std::string_view ObjectValueTypeName(const ObjectValue& value);

class ObjectDictionary {
public:
    using Entry = std::pair<std::string, ObjectValue>;

    ObjectDictionary() = default;
    ObjectDictionary(std::initializer_list<Entry> entries);

    // The value under key, added as null when missing.
    ObjectValue& operator[](std::string_view key);
    // Sets the value under key; a new key goes to the end, an existing one keeps its place.
    void Add(std::string_view key, ObjectValue value) { (*this)[key] = std::move(value); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    const ObjectValue* Find(std::string_view key) const;
    ObjectValue* Find(std::string_view key);
    bool Remove(std::string_view key);
    void Clear() { _entries.clear(); }

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace VanteloSDK::Json
