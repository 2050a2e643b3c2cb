#pragma once
// The tuning of the progression managers, kept as content data
// (content/data/progression/ProgressionSettings.json).

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace moorgame {

struct ProgressionSettings {
    static constexpr std::string_view kDataFile = "progression/ProgressionSettings.json";

    int startingSoftCurrency = 0;  // balances of a first launch
    int startingHardCurrency = 0;
    int maxEnergy = 5;               // what regeneration fills up to
    float energyStepSeconds = 300.0f;  // one energy point per step, running and offline

    // Reads the fields from JSON text; on a fault, nullopt and error names the field.
    static std::optional<ProgressionSettings> Parse(std::string_view json, std::string& error);
    // Reads kDataFile from the data folder; on a fault, nullopt and error names the file and the
    // field.
    static std::optional<ProgressionSettings> Load(std::string& error);
};

// Adds the scene-surviving progression managers to obj, configured from settings: saved choices,
// currencies, experience, energy, then regeneration (energy loads before regeneration credits
// offline time, and components start in the order they were added).
void AddProgressionManagers(engine::GameObject& obj, const ProgressionSettings& settings);

}  // namespace moorgame
