#pragma once
// What the fire operations share: reading a payload as a JSON tree or a record, and dropping a
// message that does not fit with one log line. A dropped message raises nothing and changes
// nothing.

#include <optional>
#include <string>
#include <string_view>

#include "sdk/json/JSONObject.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks::detail {

// "SDK message <message> dropped: <why>" at error level.
void LogDropped(std::string_view message, std::string_view why);

// The record read from the payload; empty when it does not fit (the reader logs the one line).
template <typename T>
std::optional<T> ReadRecord(std::string_view payload) {
    return Json::JsonHelper::getObjectFromJson<T>(payload);
}

inline std::optional<VanteloErrorMessage> ReadError(std::string_view payload) {
    return ReadRecord<VanteloErrorMessage>(payload);
}

// True when the payload is well-formed JSON within the nesting bound; otherwise logs and false.
bool IsJson(std::string_view message, std::string_view payload);

// A payload read as a JSON object with a few fields taken out of it. The first field of the wrong
// type (or a payload that is not an object) marks the payload failed and logs one line; the fire
// operation then drops the message.
class ObjectPayload {
public:
    ObjectPayload(std::string_view message, std::string_view payload);
    // Reads a field of an object already parsed (for nested objects).
    ObjectPayload(std::string_view message, Json::JSONObjectPtr object);

    bool ok() const { return !_failed; }
    const Json::JSONObjectPtr& object() const { return _object; }

    // A STRING field's text, any other value printed; empty when missing or null.
    std::optional<std::string> Text(std::string_view name);
    // A NUMBER field (clamped to int); fallback when missing or null.
    int Int(std::string_view name, int fallback = 0);
    // A BOOL field (also "true"/"false" text in any letter case); fallback when missing or null.
    bool Bool(std::string_view name, bool fallback = false);
    // The field printed back to text; empty when missing or null.
    std::optional<std::string> Printed(std::string_view name);
    // The field as an object; fails when it is missing or not an object.
    Json::JSONObjectPtr Object(std::string_view name);
    // Marks the payload failed with a reason (only the first reason is logged).
    void Fail(std::string_view why);

private:
    const Json::JSONObject* Field(std::string_view name) const;

    std::string _message;
    Json::JSONObjectPtr _object;
    bool _failed = false;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks::detail
