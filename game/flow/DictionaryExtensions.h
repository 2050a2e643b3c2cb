#pragma once

class DictionaryExtensions {
public:
    // True when key is present and its value equals value (any map-like container).
    template <typename Map, typename K, typename V>
    static bool ContainsKeyValuePair(const Map& dictionary, const K& key, const V& value) {
        auto it = dictionary.find(key);
        return it != dictionary.end() && it->second == value;
    }
};
