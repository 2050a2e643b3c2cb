/*
 * Turns JSON text into parsed values, builds JSONObject trees from dictionaries and rebuilds such
 * trees with their keys in order. Reading measures the bracket depth before it parses, and a
 * refusal or parse error becomes a log line plus an empty optional. Conversion and sorting are
 * recursions that carry their depth, starting at 0 in the public entry points. Sorting joins the
 * two: each object's ordered fields go into a dictionary, which the conversion turns back into a
 * node. No state is kept between calls.
 */
#include "sdk/json/JsonHelper.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Log.h"

namespace VanteloSDK::Json {

namespace detail {

// Without this check an array or a number would read as a record of defaults, because find on a
// non-object yields end() and ReadField takes that as a missing key. getObjectFromJson catches the
// exception and logs its text.
void RequireObject(const nlohmann::json& j, const char* recordName) {
    if (!j.is_object()) {
        throw std::invalid_argument(std::string("expected a JSON object for ") + recordName + ", found " +
                                    j.type_name());
    }
}

// Goes through text because a direct cast keeps the float's rounding error: 0.1f widened to double
// prints as 0.10000000149011612, while parsing "0.1" gives the double that prints as 0.1.
nlohmann::json FloatToJson(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    double widened = value;
    // to_chars writes no terminator, so res.ptr marks where the digits end.
    std::from_chars(buf, res.ptr, widened);
    return widened;
}

}  // namespace detail

namespace {

constexpr std::string_view kIllegalTypeStart =
    "Tried to add a value with an illegal type to a JSONObject: Key \"";
constexpr std::string_view kIllegalTypeEnd =
    ". Only values of type string, bool, float, int, JSONOBject or DIctionary<string, object> are allowed.";

}  // namespace

// Works on any text, valid JSON or not. {"a":[1,"]"]} gives 2: the brace and the bracket count,
// the quoted bracket does not.
int JsonHelper::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inQuotes = false;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inQuotes) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string. A backslash at the
                // very end moves k past the size, which simply ends the loop.
                ++k;
            } else if (c == '"') {
                inQuotes = false;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == '[' || c == '{') {
            // Keeps the peak rather than the final depth, which is back at 0 for balanced text.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer without an opener is ignored; a negative depth would hide the same number
            // of later openers.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonHelper::ParseJson(std::string_view jsonString) {
    if (NestingDepth(jsonString) > JSONObject::MAX_DEPTH) {
        LogReadFailure("the text is nested deeper than " + std::to_string(JSONObject::MAX_DEPTH) + " levels");
        return std::nullopt;
    }
    try {
        nlohmann::json parsed = nlohmann::json::parse(jsonString.begin(), jsonString.end());
        // "null" is also what getJSONFromObject returns when writing fails, so such text is
        // refused here when it is read back.
        if (parsed.is_null()) {
            LogReadFailure("the text holds null");
            return std::nullopt;
        }
        return parsed;
    } catch (const std::exception& e) {
        LogReadFailure(e.what());
        return std::nullopt;
    }
}

std::string JsonHelper::Dump(const nlohmann::json& value) {
    // Indent -1 gives a single line and false leaves non-ASCII characters unescaped. The default
    // error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonHelper::LogReadFailure(std::string_view what) {
    engine::Log::Error(
        std::string("JsonHelper: loading the JSON library or parsing the supplied JSON failed: ") +
        std::string(what));
}

void JsonHelper::LogWriteFailure(std::string_view what) {
    engine::Log::Error(std::string("JsonHelper: loading the JSON library or writing the JSON failed: ") +
                       std::string(what));
}

JSONObjectPtr JsonHelper::DictToJSONObject(const ObjectDictionary& dict) {
    return DictToJSONObjectAt(dict, 0);
}

JSONObjectPtr JsonHelper::DictToJSONObjectAt(const ObjectDictionary& dict, int depth) {
    auto result = JSONObject::Create(JSONObject::Type::OBJECT);
    for (const auto& [key, value] : dict) {
        // The key and value are captured by name because C++17 lambdas cannot capture structured
        // bindings directly. An alternative without a branch of its own ends in the logging one.
        std::visit(
            [&, &key = key, &value = value](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    // Null values, null dictionaries and null nodes become an empty string, so
                    // their key stays in the tree.
                    result->AddField(key, "");
                } else if constexpr (std::is_same_v<V, ObjectDictionaryPtr>) {
                    if (!v) {
                        result->AddField(key, "");
                    } else if (depth >= JSONObject::MAX_DEPTH) {
                        // Only this key is dropped; the rest of the dictionary is still converted.
                        // The limit also ends the recursion for a dictionary that contains itself.
                        engine::Log::Error("Tried to add a dictionary nested deeper than " +
                                           std::to_string(JSONObject::MAX_DEPTH) +
                                           " levels to a JSONObject: Key \"" + key + "\"");
                    } else {
                        result->AddField(key, DictToJSONObjectAt(*v, depth + 1));
                    }
                } else if constexpr (std::is_same_v<V, JSONObjectPtr>) {
                    if (v) {
                        result->AddField(key, v);
                    } else {
                        result->AddField(key, "");
                    }
                } else if constexpr (std::is_same_v<V, std::vector<float>>) {
                    // Each float is converted on its own, since the generic writer would widen it
                    // directly. A list of 0.1f and 2.0f is added as the text [0.1,2.0].
                    nlohmann::json arr = nlohmann::json::array();
                    for (float f : v) arr.push_back(detail::FloatToJson(f));
                    result->AddField(key, Dump(arr));
                } else if constexpr (std::is_same_v<V, std::vector<std::string>> ||
                                     std::is_same_v<V, std::vector<bool>> ||
                                     std::is_same_v<V, std::vector<int>>) {
                    result->AddField(key, getJSONFromObject(v));
                } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, bool> ||
                                     std::is_same_v<V, float> || std::is_same_v<V, int> ||
                                     std::is_same_v<V, int64_t>) {
                    result->AddField(key, v);
                } else {
                    engine::Log::Error(std::string(kIllegalTypeStart) + key + "\" with value type " +
                                       std::string(ObjectValueTypeName(value)) +
                                       std::string(kIllegalTypeEnd));
                }
            },
            value);
    }
    return result;
}

std::string JsonHelper::SortJSONAlphabetically(std::string_view jsonString) {
    JSONObjectPtr sorted = SortJsonNodesAlphabetically(JSONObject::Create(jsonString));
    return sorted ? sorted->Print() : "null";
}

JSONObjectPtr JsonHelper::SortJsonNodesAlphabetically(const JSONObjectPtr& jsonObject) {
    return SortAt(jsonObject, 0);
}

JSONObjectPtr JsonHelper::SortAt(const JSONObjectPtr& node, int depth) {
    // Nodes below the limit are returned as they are, with their keys unsorted.
    if (!node || depth > JSONObject::MAX_DEPTH) return node;
    auto needsSorting = [](const JSONObjectPtr& child) {
        return child && (child->IsObject() || child->IsArray() || child->IsBaked());
    };
    if (node->IsArray()) {
        auto result = JSONObject::Create(JSONObject::Type::ARRAY);
        result->list.reserve(node->list.size());
        for (const auto& child : node->list) {
            // Elements keep their positions; only keys inside them are reordered. Elements that
            // need no sorting are shared with the input tree, not copied.
            result->list.push_back(needsSorting(child) ? SortAt(child, depth + 1) : child);
        }
        return result;
    }
    if (node->IsObject()) {
        // The map orders keys by byte value, so capitals come first: b, B, a becomes B, a, b.
        std::map<std::string, JSONObjectPtr> sorted;
        // keys and list are parallel; the smaller size keeps the index valid in both.
        const size_t count = std::min(node->keys.size(), node->list.size());
        for (size_t k = 0; k < count; ++k) {
            const JSONObjectPtr& child = node->list[k];
            if (sorted.count(node->keys[k])) continue;  // the first of repeated keys wins, as in GetField
            sorted.emplace(node->keys[k], needsSorting(child) ? SortAt(child, depth + 1) : child);
        }
        // The dictionary keeps insertion order and so carries the map's order over. Its values are
        // finished nodes, so the conversion adds them without recursing.
        ObjectDictionary dict;
        for (auto& [key, child] : sorted) dict.Add(key, child);
        return DictToJSONObject(dict);
    }
    return node;
}

}  // namespace VanteloSDK::Json
