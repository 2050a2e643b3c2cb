/*
 * Turns a kart kind's JSON file into one shared, constant set of tuning values. Get asks the
 * resource registry first and on a miss calls LoadKind, which checks the kind, reads the file and
 * hands the text to Parse. Parse reads the fields through ReadFloat and ReadVector and stops at
 * the first fault, whose message travels back through error until Get logs it.
 */
#include "game/karts/KartParameters.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace moorgame {
namespace {

using json = nlohmann::json;

bool ReadFloat(const json& doc, const char* field, float& out, std::string& error) {
    auto it = doc.find(field);
    if (it == doc.end()) {
        error = std::string("field '") + field + "' is missing";
        return false;
    }
    // is_number must come first, since get<double> throws on a string or null. A number beyond a
    // million in either direction gets the same message, so a topSpeed of 2e6 is refused.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 1e6) {
        error = std::string("field '") + field + "' must be a number";
        return false;
    }
    out = static_cast<float>(it->get<double>());
    return true;
}

bool ReadVector(const json& doc, const char* field, engine::Vector3& out, std::string& error) {
    auto it = doc.find(field);
    if (it == doc.end()) {
        error = std::string("field '") + field + "' is missing";
        return false;
    }
    if (!it->is_array() || it->size() != 3) {
        error = std::string("field '") + field + "' must be an array of three numbers";
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        const json& v = (*it)[i];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e6) {
            error = std::string("field '") + field + "' must be an array of three numbers";
            return false;
        }
        // A bad later entry leaves the earlier ones already written to out; Parse then drops its
        // whole result, so its caller does not see half a vector.
        out[static_cast<int>(i)] = static_cast<float>(v.get<double>());
    }
    return true;
}

}  // namespace

std::optional<KartParameters> KartParameters::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is handled together with documents that are not objects.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    KartParameters p;
    const struct {
        const char* name;
        float KartParameters::*field;
    } floats[] = {
        {"kartLife", &KartParameters::kartLife},
        {"kartlifeMax", &KartParameters::kartlifeMax},
        {"topSpeed", &KartParameters::topSpeed},
        {"topSpeedMax", &KartParameters::topSpeedMax},
        {"steering", &KartParameters::steering},
        {"acceleration", &KartParameters::acceleration},
        {"gravity", &KartParameters::gravity},
        {"gravityMax", &KartParameters::gravityMax},
        {"gravityMultiplier", &KartParameters::gravityMultiplier},
        {"gravityShiftDelay", &KartParameters::gravityShiftDelay},
        {"minJumpDistance", &KartParameters::minJumpDistance},
        {"maxJumpDistance", &KartParameters::maxJumpDistance},
        {"floatiness", &KartParameters::floatiness},
        {"turnMultiplier", &KartParameters::turnMultiplier},
    };
    // Table order decides which fault is reported when several fields are bad. A new float field
    // needs a row above, or it keeps its default whatever the file says.
    for (const auto& f : floats) {
        if (!ReadFloat(doc, f.name, p.*(f.field), error)) return std::nullopt;
    }
    if (!ReadVector(doc, "deltaPos", p.deltaPos, error)) return std::nullopt;
    // Negative radii or rates would turn the ground test and the smoothing inside out.
    const struct {
        const char* name;
        float value;
    } nonNegative[] = {
        {"acceleration", p.acceleration},       {"floatiness", p.floatiness},
        {"turnMultiplier", p.turnMultiplier},   {"gravityShiftDelay", p.gravityShiftDelay},
        {"minJumpDistance", p.minJumpDistance}, {"maxJumpDistance", p.maxJumpDistance},
    };
    for (const auto& f : nonNegative) {
        if (f.value < 0.0f) {
            error = std::string("field '") + f.name + "' must not be negative";
            return std::nullopt;
        }
    }
    return p;
}

std::optional<KartParameters> KartParameters::LoadKind(std::string_view kind, std::string& error) {
    // Kinds name files in one folder: nothing that could step out of it.
    bool plain = !kind.empty() && kind.size() <= 64;
    for (char c : kind) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        // Once one character fails, plain stays false: kart_2 passes, while a name with a dot,
        // slash or space does not.
        plain = plain && ok;
    }
    if (!plain) {
        error = "karts: '" + std::string(kind) + "' is not a kart kind";
        return std::nullopt;
    }
    const std::string file = "karts/" + std::string(kind) + ".json";
    auto text = engine::Resources::ReadDataFile(file);
    if (!text) {
        error = file + ": file missing";
        return std::nullopt;
    }
    auto params = Parse(*text, error);
    // Puts the file in front of the field message, for example: karts/fast.json: field 'steering'
    // is missing.
    if (!params) error = file + ": " + error;
    return params;
}

std::shared_ptr<const KartParameters> KartParameters::Get(std::string_view kind) {
    const std::string path = "Karts/" + std::string(kind);
    if (!engine::Resources::Exists(path)) {
        std::string error;
        auto params = LoadKind(kind, error);
        if (!params) {
            engine::Log::Error(error);
            return nullptr;
        }
        // Only a good result is registered, so a kind that failed is read and logged again on the
        // next Get.
        engine::Resources::Register<KartParameters>(path, std::make_shared<KartParameters>(*params));
    }
    return engine::Resources::Load<KartParameters>(path);
}

}  // namespace moorgame
