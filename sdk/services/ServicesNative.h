#pragma once
// The native operations the SDK's other services (localization, daily bonus, remote configuration)
// reach, and the two daily-bonus events they raise. The SDK's implementation object provides them
// and registers itself as the current one for the process; until one is registered, lookups give
// nothing and requests are dropped.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VanteloSDK::Helpers {

class ServicesNative {
public:
    virtual ~ServicesNative() = default;

    // The registered implementation, or null.
    static ServicesNative* Current();
    static void SetCurrent(ServicesNative* native);

    // ---- localization: the text for a key, the default when the key has no translation ----
    virtual std::optional<std::string> GetLocalization(const std::string& key,
                                                       const std::string& defaultValue) = 0;
    virtual std::optional<std::string> GetLocalization(const std::string& key,
                                                       const std::string& defaultValue,
                                                       const std::vector<std::string>& args) = 0;
    virtual std::optional<std::string> GetLocalization(const std::string& key,
                                                       const std::string& defaultValue,
                                                       const std::map<std::string, std::string>& args) = 0;

    // ---- daily bonus ----
    virtual void CollectDailyBonus() = 0;
    virtual void FireDailyBonusOpen() = 0;
    virtual void FireDailyBonusClosed() = 0;

    // ---- remote configuration ----
    virtual void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) = 0;
    virtual void SetFirebaseRemoteConfigDefaults(const std::string& defaultValues) = 0;
    virtual bool GetBooleanFirebaseRemoteConfig(const std::string& key,
                                                const std::string& namespaceValue) = 0;
    virtual double GetDoubleFirebaseRemoteConfig(const std::string& key,
                                                 const std::string& namespaceValue) = 0;
    virtual int64_t GetLongFirebaseRemoteConfig(const std::string& key,
                                                const std::string& namespaceValue) = 0;
    virtual std::optional<std::string> GetStringFirebaseRemoteConfig(const std::string& key,
                                                                     const std::string& namespaceValue) = 0;
};

}  // namespace VanteloSDK::Helpers
