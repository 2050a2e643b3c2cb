/*
 * Stands in for the platform's native services in tests. Every override appends one line of text
 * to a shared call list, so a test can compare the exact order and arguments of what the code
 * under test sent. Return values come from public maps that a test fills beforehand, or from fixed
 * rules for the boolean, double and long settings.
 */
#pragma once
// Records the native service calls and answers them from tables; registers itself as the current
// native services while it lives.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/services/ServicesNative.h"

namespace servicestest {

class FakeServicesNative final : public VanteloSDK::Helpers::ServicesNative {
public:
    FakeServicesNative() { SetCurrent(this); }
    ~FakeServicesNative() override {
        // Unregisters only if this object is still the current one, so destroying an older fake
        // does not remove a newer one that replaced it.
        if (Current() == this) SetCurrent(nullptr);
    }

    std::optional<std::string> GetLocalization(const std::string& key, const std::string& def) override {
        calls.push_back("getLocalization " + key + " " + def);
        return Translate(key, def);
    }
    std::optional<std::string> GetLocalization(const std::string& key, const std::string& def,
                                               const std::vector<std::string>& args) override {
        // The arguments show up in the record only and are not inserted into the returned text.
        // With a and b the record ends in "[a,b]".
        std::string joined;
        for (const auto& a : args) joined += (joined.empty() ? "" : ",") + a;
        calls.push_back("getLocalizationArgs " + key + " " + def + " [" + joined + "]");
        return Translate(key, def);
    }
    std::optional<std::string> GetLocalization(const std::string& key, const std::string& def,
                                               const std::map<std::string, std::string>& args) override {
        std::string joined;
        // A std::map is walked in key order, so the record is the same whatever order the entries
        // were added in, for example "{x=1,y=2}".
        for (const auto& [k, v] : args) joined += (joined.empty() ? "" : ",") + k + "=" + v;
        calls.push_back("getLocalizationMap " + key + " " + def + " {" + joined + "}");
        return Translate(key, def);
    }
    void CollectDailyBonus() override { calls.push_back("collectDailyBonus"); }
    void FireDailyBonusOpen() override { calls.push_back("OnDailyBonusOpen"); }
    void FireDailyBonusClosed() override { calls.push_back("OnDailyBonusClosed"); }
    void RequestFirebaseRemoteConfig(int64_t cache) override {
        calls.push_back("requestFirebaseRemoteConfig " + std::to_string(cache));
    }
    void SetFirebaseRemoteConfigDefaults(const std::string& defaults) override {
        calls.push_back("setFirebaseRemoteConfigDefaults " + defaults);
    }
    bool GetBooleanFirebaseRemoteConfig(const std::string& key, const std::string& ns) override {
        calls.push_back("getBoolean " + key + " " + ns);
        // Only the key "on" is true, which lets a test get either answer without filling a table.
        return key == "on";
    }
    double GetDoubleFirebaseRemoteConfig(const std::string& key, const std::string& ns) override {
        calls.push_back("getDouble " + key + " " + ns);
        // One half is exact in binary, so tests can compare it without a tolerance.
        return 0.5;
    }
    int64_t GetLongFirebaseRemoteConfig(const std::string& key, const std::string& ns) override {
        calls.push_back("getLong " + key + " " + ns);
        // Larger than 32 bits can hold, so a narrowing conversion on the way to the caller would
        // change the value.
        return 12345678901;
    }
    std::optional<std::string> GetStringFirebaseRemoteConfig(const std::string& key,
                                                             const std::string& ns) override {
        calls.push_back("getString " + key + " " + ns);
        auto it = strings.find(key);
        // An unknown key gives no value at all, which stays distinct from a key stored with empty
        // text.
        if (it == strings.end()) return std::nullopt;
        return it->second;
    }

    std::vector<std::string> calls;
    std::map<std::string, std::string> translations;
    std::map<std::string, std::string> strings;

private:
    // Falls back to the caller's default, so the result always holds a value. A caller that passes
    // the key as the default gets the key back when no translation is stored.
    std::optional<std::string> Translate(const std::string& key, const std::string& def) {
        auto it = translations.find(key);
        return it == translations.end() ? def : it->second;
    }
};

}  // namespace servicestest
