/*
 * Turns the JSON tuning file into checked settings and builds the progression managers from them.
 * Load fetches the text, Parse checks it field by field, and AddProgressionManagers hands the
 * values over as constructor arguments or public fields. A fault yields no settings at all, never
 * a partly filled set.
 */
#include "meta/progression/ProgressionSettings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "meta/progression/EnergyManager.h"
#include "meta/progression/ExperienceManager.h"
#include "meta/progression/Inventory.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "meta/progression/TimeManager.h"

namespace moorgame {
namespace {

using nlohmann::json;

bool ReadInt(const json& doc, const char* field, int minimum, int& out, std::string& error) {
    auto it = doc.find(field);
    if (it == doc.end()) {
        error = std::string("field '") + field + "' is missing";
        return false;
    }
    // The type test must come first, since get throws on a string. It also refuses 5.0, which JSON
    // parsing keeps as a floating-point number. Values above 2147483647 fail with the same
    // message, and out is left unchanged.
    if (!it->is_number_integer() || it->get<int64_t>() < minimum ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        error = std::string("field '") + field + "' must be a whole number of at least " + std::to_string(minimum);
        return false;
    }
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

bool ReadPositive(const json& doc, const char* field, float& out, std::string& error) {
    auto it = doc.find(field);
    if (it == doc.end()) {
        error = std::string("field '") + field + "' is missing";
        return false;
    }
    // Whole numbers are accepted here as well, so 300 and 300.0 both pass, while 0 and anything
    // above 1e9 are refused.
    if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 1e9) {
        error = std::string("field '") + field + "' must be a positive number of seconds";
        return false;
    }
    out = static_cast<float>(it->get<double>());
    return true;
}

}  // namespace

std::optional<ProgressionSettings> ProgressionSettings::Parse(std::string_view text, std::string& error) {
    // The final false turns exceptions off, so malformed text comes back as a discarded value. A
    // valid array or bare number is refused by the object test below.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ProgressionSettings s;
    // The chain stops at the first field that fails, so error describes that one even if later
    // fields are faulty too.
    if (!ReadInt(doc, "startingSoftCurrency", 0, s.startingSoftCurrency, error) ||
        !ReadInt(doc, "startingHardCurrency", 0, s.startingHardCurrency, error) ||
        !ReadInt(doc, "maxEnergy", 1, s.maxEnergy, error) ||
        !ReadPositive(doc, "energyStepSeconds", s.energyStepSeconds, error)) {
        return std::nullopt;
    }
    return s;
}

std::optional<ProgressionSettings> ProgressionSettings::Load(std::string& error) {
    auto text = engine::Resources::ReadDataFile(kDataFile);
    if (!text) {
        error = std::string(kDataFile) + ": file missing";
        return std::nullopt;
    }
    auto settings = Parse(*text, error);
    if (!settings) error = std::string(kDataFile) + ": " + error;
    return settings;
}

void AddProgressionManagers(engine::GameObject& obj, const ProgressionSettings& settings) {
    obj.AddComponent<PlayerChoicesMaster>();
    obj.AddComponent<Inventory>(settings.startingSoftCurrency, settings.startingHardCurrency);
    obj.AddComponent<ExperienceManager>();
    auto& energy = obj.AddComponent<EnergyManager>();
    energy.maxEnergy = settings.maxEnergy;
    auto& time = obj.AddComponent<TimeManager>();
    // The running countdown is set along with the step; otherwise the first point would take the
    // default 300 seconds whatever the settings say.
    time.energyTimeValue = settings.energyStepSeconds;
    time.energyStepSeconds = settings.energyStepSeconds;
}

}  // namespace moorgame
