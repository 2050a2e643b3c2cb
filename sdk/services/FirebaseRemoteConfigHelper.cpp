/*
 * Passes remote config calls to the current native implementation and converts between JSON and
 * the SDK's dictionaries. Defaults go out through ToJson as one JSON text; GetDictionary goes the
 * other way, reading a text value and converting it with ToDictionary and ToValue. Both directions
 * limit how deep dictionaries may nest. Without a native implementation each call logs a warning,
 * and the getters return false, zero or empty, which a caller cannot tell from a real value of
 * that kind.
 */
#include "sdk/services/FirebaseRemoteConfigHelper.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/services/ServicesNative.h"

namespace VanteloSDK::Helpers::RemoteConfig {

namespace {

// Looked up anew on each call and not kept, so a change of implementation takes effect at once.
// The text in what only names the operation in the warning.
ServicesNative* Native(const char* what) {
    ServicesNative* native = ServicesNative::Current();
    if (!native)
        engine::Log::Warning(std::string("Remote config: ") + what + " without an SDK implementation");
    return native;
}

// Declared ahead because ToDictionary and ToValue call each other.
Json::ObjectValue ToValue(const nlohmann::json& value, int depth);

Json::ObjectDictionary ToDictionary(const nlohmann::json& object, int depth) {
    Json::ObjectDictionary dict;
    for (const auto& [key, value] : object.items()) dict.Add(key, ToValue(value, depth + 1));
    return dict;
}

// Picks the narrowest type the SDK value offers: 5 becomes an int, 3000000000 does not fit one and
// stays an int64_t. Code reading the result must therefore expect either type for the same key,
// depending on the number sent.
Json::ObjectValue ToValue(const nlohmann::json& value, int depth) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) {
        // An unsigned number above INT64_MAX is held at that limit; a plain conversion would turn
        // it negative.
        const int64_t v = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)
                              ? INT64_MAX
                              : value.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
        return v;
    }
    // Narrows to float, so digits beyond about the seventh are lost; GetDouble does not take this
    // path.
    if (value.is_number_float()) return value.get<float>();
    if (value.is_object() && depth < Json::JSONObject::MAX_DEPTH) {
        return std::make_shared<Json::ObjectDictionary>(ToDictionary(value, depth));
    }
    // Arrays at any depth, and objects at the depth limit, are kept as a JSONObject made from
    // their text, so deep content is carried along instead of dropped.
    if (value.is_array() || value.is_object()) return Json::JSONObject::Create(Json::JsonHelper::Dump(value));
    return nullptr;
}

// The dictionary as a JSON value; texts are escaped, so a default holding a quote stays one string.
nlohmann::json ToJson(const Json::ObjectDictionary& dict, int depth) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : dict) {
        const std::string& key = entry.first;
        const Json::ObjectValue& value = entry.second;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    out[key] = nullptr;
                } else if constexpr (std::is_same_v<V, Json::ObjectDictionaryPtr>) {
                    if (!v) {
                        out[key] = nullptr;
                    } else if (depth < Json::JSONObject::MAX_DEPTH) {
                        out[key] = ToJson(*v, depth + 1);
                    } else {
                        // Only this key is left out; its neighbours are still written. The same
                        // holds for the unsupported types below.
                        engine::Log::Error("Remote config defaults: \"" + key + "\" is nested too deeply");
                    }
                } else if constexpr (std::is_same_v<V, Json::JSONObjectPtr>) {
                    // Goes through text because the two sides use different JSON types. A null
                    // pointer or a text that does not parse back is written as null, so the key is
                    // still present.
                    std::optional<nlohmann::json> parsed;
                    if (v) parsed = Json::JsonHelper::ParseJson(v->Print());
                    out[key] = parsed ? *parsed : nlohmann::json(nullptr);
                } else if constexpr (std::is_same_v<V, float>) {
                    out[key] = Json::detail::FloatToJson(v);
                } else if constexpr (std::is_same_v<V, std::vector<float>>) {
                    nlohmann::json arr = nlohmann::json::array();
                    for (float f : v) arr.push_back(Json::detail::FloatToJson(f));
                    out[key] = std::move(arr);
                } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, unsigned> ||
                                     std::is_same_v<V, std::vector<int64_t>>) {
                    engine::Log::Error("Remote config defaults: \"" + key + "\" has the unsupported type " +
                                       std::string(Json::ObjectValueTypeName(value)));
                } else {
                    // Takes the remaining types as they are. A type newly added to ObjectValue
                    // lands here unless it gets its own branch, and must then be one the JSON
                    // library can convert.
                    out[key] = v;
                }
            },
            value);
    }
    return out;
}

}  // namespace

void FirebaseRemoteConfigHelper::RequestRemoteConfig(int64_t cacheExpirationTime) {
    if (auto* native = Native("request")) native->RequestFirebaseRemoteConfig(cacheExpirationTime);
}

void FirebaseRemoteConfigHelper::SetDefaults(const Json::ObjectDictionary& defaultValues) {
    // Built before the native side is looked up, so defaults that cannot be written are logged
    // even when there is nobody to send them to.
    const std::string text = Json::JsonHelper::Dump(ToJson(defaultValues, 0));
    if (auto* native = Native("defaults")) native->SetFirebaseRemoteConfigDefaults(text);
}

bool FirebaseRemoteConfigHelper::GetBoolean(const std::string& key, const std::string& namespaceValue) {
    auto* native = Native("boolean value");
    return native && native->GetBooleanFirebaseRemoteConfig(key, namespaceValue);
}

double FirebaseRemoteConfigHelper::GetDouble(const std::string& key, const std::string& namespaceValue) {
    auto* native = Native("double value");
    return native ? native->GetDoubleFirebaseRemoteConfig(key, namespaceValue) : 0.0;
}

int64_t FirebaseRemoteConfigHelper::GetLong(const std::string& key, const std::string& namespaceValue) {
    auto* native = Native("long value");
    return native ? native->GetLongFirebaseRemoteConfig(key, namespaceValue) : 0;
}

std::string FirebaseRemoteConfigHelper::GetString(const std::string& key, const std::string& namespaceValue) {
    auto* native = Native("text value");
    if (!native) return {};
    // A missing answer and an empty text both come back as "", and GetDictionary relies on that to
    // return early.
    return native->GetStringFirebaseRemoteConfig(key, namespaceValue).value_or("");
}

Json::ObjectDictionary FirebaseRemoteConfigHelper::GetDictionary(const std::string& key,
                                                                 const std::string& namespaceValue) {
    const std::string text = GetString(key, namespaceValue);
    if (text.empty()) return {};
    std::optional<nlohmann::json> parsed = Json::JsonHelper::ParseJson(text);
    // Only an object can become a dictionary: a value such as "[1,2]" parses but gives an empty
    // result, just like unreadable text.
    if (!parsed || !parsed->is_object()) return {};
    return ToDictionary(*parsed, 0);
}

}  // namespace VanteloSDK::Helpers::RemoteConfig
