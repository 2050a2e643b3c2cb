#pragma once
// Record mapping between the SDK's records and JSON text (keys equal the field names), the
// dictionary-to-tree conversion used for tracking parameters, and key sorting.
//
// Design decisions
// - Records declare their fields once with VANTELO_JSON_RECORD; reading is lenient the way the
//   native side expects: a missing key or a null value leaves the field at its default, unknown keys
//   are ignored, a value of the wrong JSON type fails the whole read.
// - A failed read or write is logged once and reported as an empty optional; callers drop the
//   message that carried the text (nothing is thrown past this header).
// - Text nested deeper than JSONObject::MAX_DEPTH levels is refused before it is read, so no record
//   conversion (which copies and prints recursively) ever meets unbounded nesting.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>
#include <string>
#include <string_view>

#include "sdk/json/JSONObject.h"
#include "sdk/json/ObjectDictionary.h"

// std::optional maps to a JSON null when empty.
namespace nlohmann {
template <typename T>
struct adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    static void from_json(const json& j, std::optional<T>& value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.get<T>();
        }
    }
};
}  // namespace nlohmann

namespace VanteloSDK::Json {

namespace detail {
// Thrown inside the reader only; JsonHelper turns it into a log line.
void RequireObject(const nlohmann::json& j, const char* recordName);

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// The value as a T. Numbers are range-checked on the way (a float that does not fit an integer
// field, or a double beyond a float's range, fails the read instead of converting wildly);
// vectors are read element by element under the same rule; anything else is the reader's own.
template <typename T>
T SafeGet(const nlohmann::json& j) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The bounds are powers of two, so they convert exactly.
            const double low = static_cast<double>(std::numeric_limits<T>::min());
            const double high = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            if (!(d >= low && d < high)) throw std::out_of_range("number out of range for an integer field");
            return static_cast<T>(d);
        }
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                throw std::out_of_range("number out of range for an integer field");
            }
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if (std::is_unsigned_v<T> ? v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())
                                      : v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                                            v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
                throw std::out_of_range("number out of range for an integer field");
            }
            return static_cast<T>(v);
        }
        return j.get<T>();  // not a number: the reader reports the type
    } else if constexpr (std::is_same_v<T, float>) {
        if (j.is_number()) {
            const double d = j.get<double>();
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                throw std::out_of_range("number out of range for a float field");
            }
            return static_cast<float>(d);
        }
        return j.get<T>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return j.get<T>();
        T out;
        out.reserve(j.size());
        for (const auto& element : j) out.push_back(SafeGet<typename T::value_type>(element));
        return out;
    } else {
        return j.get<T>();
    }
}

template <typename T>
void ReadField(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) field = SafeGet<T>(*it);
}
template <typename T>
void ReadField(const nlohmann::json& j, const char* key, std::optional<T>& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        field.reset();
    } else {
        field = SafeGet<T>(*it);
    }
}
// A float as the shortest text that reads back as the same float, so 0.1f writes as 0.1.
nlohmann::json FloatToJson(float value);

template <typename T>
void WriteField(nlohmann::json& j, const char* key, const T& field) {
    j[key] = field;
}
inline void WriteField(nlohmann::json& j, const char* key, float field) { j[key] = FloatToJson(field); }
}  // namespace detail

#define VANTELO_JSON_READ_FIELD(field) ::VanteloSDK::Json::detail::ReadField(json_in, #field, record.field);
#define VANTELO_JSON_WRITE_FIELD(field) \
    ::VanteloSDK::Json::detail::WriteField(json_out, #field, record.field);

// Declares to_json/from_json for a record whose JSON keys are its field names. Use it in the
// record's namespace, after the record.
#define VANTELO_JSON_RECORD(Type, ...)                                                   \
    inline void to_json(nlohmann::json& json_out, const Type& record) {                  \
        json_out = nlohmann::json::object();                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VANTELO_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                    \
    inline void from_json(const nlohmann::json& json_in, Type& record) {                 \
        ::VanteloSDK::Json::detail::RequireObject(json_in, #Type);                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VANTELO_JSON_READ_FIELD, __VA_ARGS__))  \
    }

class JsonHelper {
public:
    // The record read from text; empty (after one logged error) when the text is not JSON, holds
    // null, is nested too deeply or does not fit the record.
    template <typename T>
    static std::optional<T> getObjectFromJson(std::string_view jsonString) {
        std::optional<nlohmann::json> parsed = ParseJson(jsonString);
        if (!parsed) return std::nullopt;
        try {
            return parsed->get<T>();
        } catch (const std::exception& e) {
            LogReadFailure(e.what());
            return std::nullopt;
        }
    }

    // The writer's compact text for a record, list or dictionary. Strings that are not valid UTF-8
    // are written with replacement characters rather than failing.
    template <typename T>
    static std::string getJSONFromObject(const T& value) {
        try {
            return Dump(nlohmann::json(value));
        } catch (const std::exception& e) {
            LogWriteFailure(e.what());
            return "null";
        }
    }

    // Text parsed into a JSON value: empty (after one logged error) when it is not JSON, is nested
    // deeper than JSONObject::MAX_DEPTH levels, or holds null.
    static std::optional<nlohmann::json> ParseJson(std::string_view jsonString);
    static std::string Dump(const nlohmann::json& value);

    static JSONObjectPtr DictToJSONObject(const ObjectDictionary& dict);
    static std::string SortJSONAlphabetically(std::string_view jsonString);
    static JSONObjectPtr SortJsonNodesAlphabetically(const JSONObjectPtr& jsonObject);

    // The deepest bracket nesting of the text (brackets inside strings do not count).
    static int NestingDepth(std::string_view text);

private:
    static void LogReadFailure(std::string_view what);
    static void LogWriteFailure(std::string_view what);
    static JSONObjectPtr DictToJSONObjectAt(const ObjectDictionary& dict, int depth);
    static JSONObjectPtr SortAt(const JSONObjectPtr& node, int depth);
};

}  // namespace VanteloSDK::Json
