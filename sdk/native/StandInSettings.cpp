/*
 * Turns JSON text into a StandInSettings by laying the values it finds over the defaults. Load
 * reads the whole file and hands it to Parse, with the path as the name used in error lines. Parse
 * checks the text, then asks a Reader for each setting by key. The Reader collects failures
 * instead of stopping, and Parse looks at them once at the end, so a caller gets complete settings
 * or none.
 */
#include "sdk/native/StandInSettings.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "sdk/json/JSONObject.h"
#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Native {

namespace {

// Keeps a reference to the parsed root, not a copy, so the root must outlive the Reader.
class Reader {
public:
    Reader(const nlohmann::json& root, std::string source) : _root(root), _source(std::move(source)) {}

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

    void Bool(const char* key, bool& field) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_boolean()) field = v->get<bool>();
            else Fail(key, "must be true or false");
        }
    }
    // Both bounds are inclusive, and they are checked before the cast so that the value fits the
    // field. With an int field the cast drops the fraction: 2.7 is stored as 2.
    template <typename T>
    void Number(const char* key, T& field, double min, double max) {
        if (const nlohmann::json* v = Find(key)) {
            if (!v->is_number()) return Fail(key, "must be a number");
            const double d = v->get<double>();
            if (d < min || d > max) return Fail(key, "is out of range");
            field = static_cast<T>(d);
        }
    }
    void Choice(const char* key, bool& field, const char* yes, const char* no) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_string() && v->get<std::string>() == yes) field = true;
            else if (v->is_string() && v->get<std::string>() == no) field = false;
            else Fail(key, std::string("must be \"") + yes + "\" or \"" + no + "\"");
        }
    }
    void String(const char* key, std::string& field) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_string()) field = v->get<std::string>();
            else Fail(key, "must be a string");
        }
    }
    void Object(const char* key, nlohmann::json& field) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_object()) field = *v;
            else Fail(key, "must be an object");
        }
    }
    // Only the first failure is kept, which gives one error line per file however many settings
    // are wrong.
    void Fail(const char* key, const std::string& why) {
        if (_error.empty()) _error = _source + ": \"" + key + "\" " + why;
    }
    // A setting the file has but nothing reads (a misspelt name, say) is named, not silently lost.
    void WarnUnknown() const {
        // Relies on the keys Find has recorded, so it must run after the last setting is read; a
        // key read later would be reported as unknown.
        for (const auto& [key, value] : _root.items()) {
            if (!_read.count(key)) engine::Log::Warning(_source + ": unknown setting \"" + key + "\" is ignored");
        }
    }

private:
    const nlohmann::json* Find(const char* key) {
        // Recorded before the lookup, so a key set to null still counts as known. Null and absent
        // both leave the default in place.
        _read.insert(key);
        auto it = _root.find(key);
        return it == _root.end() || it->is_null() ? nullptr : &*it;
    }
    const nlohmann::json& _root;
    std::string _source;
    std::string _error;
    std::set<std::string> _read;
};

}  // namespace

std::optional<StandInSettings> StandInSettings::Parse(const std::string& text, const std::string& source) {
    // The depth is measured on the raw text before the JSON library descends into it. The accept
    // test comes first because parse throws on malformed text.
    if (Json::JsonHelper::NestingDepth(text) > Json::JSONObject::MAX_DEPTH ||
        !nlohmann::json::accept(text.begin(), text.end())) {
        engine::Log::Error(source + ": not a JSON object");
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) {
        engine::Log::Error(source + ": not a JSON object");
        return std::nullopt;
    }
    StandInSettings s;
    Reader r(root, source);
    r.Choice("ageGate", s.ageGatePass, "pass", "refuse");
    r.String("ageGateAge", s.ageGateAge);
    if (r.ok() && s.ageGateAge != "0-12" && s.ageGateAge != "13-15" && s.ageGateAge != "16+") {
        r.Fail("ageGateAge", "must be \"0-12\", \"13-15\" or \"16+\"");
    }
    r.Choice("privacy", s.privacyAccept, "accept", "refuse");
    r.Number("privacyValue", s.privacyValue, 0, 3);
    r.Bool("adsAvailable", s.adsAvailable);
    r.Number("adRequestDelaySeconds", s.adRequestDelaySeconds, 0, 3600);
    r.Number("adLengthSeconds", s.adLengthSeconds, 0, 3600);
    // Choice works on a bool, so the string is converted there and back. Starting from the current
    // value keeps the default when the key is absent.
    bool watched = s.adFinishReason == "close";
    r.Choice("adFinishReason", watched, "close", "dismiss");
    s.adFinishReason = watched ? "close" : "dismiss";
    r.String("locale", s.locale);
    r.Number("serverTimeOffsetSeconds", s.serverTimeOffsetSeconds, -1e9, 1e9);
    r.Object("remoteConfig", s.remoteConfig);
    r.String("configFile", s.configFile);
    r.String("translationsFile", s.translationsFile);
    // The data files are read from content/data only: no way out of it.
    for (const char* key : {"configFile", "translationsFile"}) {
        const std::string& path = std::string(key) == "configFile" ? s.configFile : s.translationsFile;
        // A plain text test, applied to the defaults too. Two dots anywhere are refused, even in a
        // name such as "a..b.json".
        if (r.ok() && (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)) {
            r.Fail(key, "must be a path inside content/data");
        }
    }
    if (!r.ok()) {
        engine::Log::Error(r.error());
        return std::nullopt;
    }
    r.WarnUnknown();
    return s;
}

std::optional<StandInSettings> StandInSettings::Load(const std::string& path) {
    // Binary mode passes the bytes on unchanged. An empty file opens normally and is then rejected
    // by Parse.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace VanteloSDK::Native
