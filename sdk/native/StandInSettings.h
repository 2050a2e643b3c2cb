#pragma once
// How the native SDK stand-in behaves: read from the JSON file given with --sdk-config. Every field
// is optional; the defaults let a fresh install start and play unattended (age gate passed,
// privacy accepted, adverts available after a short wait).

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace VanteloSDK::Native {

struct StandInSettings {
    // ---- consent ----
    bool ageGatePass = true;           // "ageGate": "pass" or "refuse"
    std::string ageGateAge = "16+";    // the age range a passed native gate reports
    bool privacyAccept = true;         // "privacy": "accept" or "refuse"
    int privacyValue = 3;              // the privacy value an acceptance stores (0..3)
    // ---- adverts ----
    bool adsAvailable = true;
    float adRequestDelaySeconds = 0.5f;  // request to "AdAvailable"
    float adLengthSeconds = 2.0f;        // "AdStart" to "AdFinished"
    std::string adFinishReason = "close";  // "close" (watched to the end) or "dismiss"
    // ---- services ----
    std::string locale = "en";             // the localization locale served by default
    double serverTimeOffsetSeconds = 0.0;  // added to the device clock for the server time
    nlohmann::json remoteConfig = nlohmann::json::object();  // remote-configuration values
    // ---- data files under content/data ----
    std::string configFile = "sdk/SdkConfig.json";
    std::string translationsFile = "sdk/Translations.json";

    // The settings of the file; empty (after one error line naming the file and the field) when the
    // file cannot be read or a field has the wrong type or value.
    static std::optional<StandInSettings> Load(const std::string& path);
    // The settings of a JSON text; the error names source.
    static std::optional<StandInSettings> Parse(const std::string& text, const std::string& source);
};

}  // namespace VanteloSDK::Native
