#pragma once
// A typed reader over the remote-configuration values the native component holds. It keeps no
// state: every call goes to the registered native services (ServicesNative); without one, getters
// give false, 0 or empty and requests are dropped with a warning.

#include <cstdint>
#include <string>

#include "sdk/json/ObjectDictionary.h"

namespace VanteloSDK::Helpers::RemoteConfig {

class FirebaseRemoteConfigHelper {
public:
    // The native side announces the refreshed values with "FirebaseRemoteConfigUpdated".
    void RequestRemoteConfig(int64_t cacheExpirationTime);
    // The defaults go to the native side as one JSON object.
    void SetDefaults(const Json::ObjectDictionary& defaultValues);

    bool GetBoolean(const std::string& key, const std::string& namespaceValue = "");
    double GetDouble(const std::string& key, const std::string& namespaceValue = "");
    int64_t GetLong(const std::string& key, const std::string& namespaceValue = "");
    // Empty for a key the native side does not know (a null answer).
    std::string GetString(const std::string& key, const std::string& namespaceValue = "");
    // The text value read as a JSON object: strings, booleans, numbers (int when it fits, else
    // 64-bit; float for fractions), nested objects as dictionaries and arrays as JSON nodes. A value
    // that is missing or is not a JSON object gives an empty dictionary.
    Json::ObjectDictionary GetDictionary(const std::string& key, const std::string& namespaceValue = "");
};

}  // namespace VanteloSDK::Helpers::RemoteConfig
