/*
 * Checks and reads message payloads for the fire operations. A payload passes the depth and syntax
 * checks, becomes a tree, and is then read field by field; the first failure is logged and
 * remembered in a flag. Callers read their fields first and test ok() once before they change or
 * raise anything.
 */
#include "sdk/callbacks/FireSupport.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace VanteloSDK::Base::SDK::Callbacks::detail {

using Json::JSONObject;
using Json::JSONObjectPtr;

void LogDropped(std::string_view message, std::string_view why) {
    engine::Log::Error("SDK message " + std::string(message) + " dropped: " + std::string(why));
}

bool IsJson(std::string_view message, std::string_view payload) {
    // Depth is tested before the syntax check, so an over-deep text gets its own reason in the
    // log; a depth equal to MAX_DEPTH still passes.
    if (Json::JsonHelper::NestingDepth(payload) > JSONObject::MAX_DEPTH) {
        LogDropped(message, "the payload is nested too deeply");
        return false;
    }
    if (!nlohmann::json::accept(payload.begin(), payload.end())) {
        LogDropped(message, "the payload is not JSON");
        return false;
    }
    return true;
}

ObjectPayload::ObjectPayload(std::string_view message, std::string_view payload) : _message(message) {
    // The tree reader makes an object of a cut-off text ("{\"url\":" reads as {}); such a payload
    // is dropped here rather than raised with its fields missing.
    if (!IsJson(message, payload)) {
        // The flag is set directly because IsJson has already logged the reason; Fail would log a
        // second line.
        _failed = true;
        return;
    }
    _object = JSONObject::Create(payload);
    // Valid JSON that is not an object, such as [1] or 5, passes IsJson and is turned away here.
    if (!_object || !_object->IsObject()) Fail("the payload is not a JSON object");
}

ObjectPayload::ObjectPayload(std::string_view message, JSONObjectPtr object)
    : _message(message), _object(std::move(object)) {
    if (!_object || !_object->IsObject()) Fail("the payload is not a JSON object");
}

void ObjectPayload::Fail(std::string_view why) {
    if (_failed) return;
    _failed = true;
    LogDropped(_message, why);
}

const JSONObject* ObjectPayload::Field(std::string_view name) const {
    if (_failed || !_object) return nullptr;
    const JSONObject* f = _object->GetField(name);
    // A JSON null counts as missing, so {"n":null} gives the fallback without failing the payload.
    return f && !f->IsNull() ? f : nullptr;
}

std::optional<std::string> ObjectPayload::Text(std::string_view name) {
    const JSONObject* f = Field(name);
    if (!f) return std::nullopt;
    if (f->IsString()) return f->str;
    return f->Print();
}

int ObjectPayload::Int(std::string_view name, int fallback) {
    const JSONObject* f = Field(name);
    if (!f) return fallback;
    if (!f->IsNumber()) {
        Fail("\"" + std::string(name) + "\" is not a number");
        return fallback;
    }
    const int64_t v = f->AsInt64();
    // Clamping comes before the narrowing cast, so 3000000000 becomes 2147483647 and does not wrap
    // to a negative number.
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool ObjectPayload::Bool(std::string_view name, bool fallback) {
    const JSONObject* f = Field(name);
    if (!f) return fallback;
    if (f->IsBool()) return f->b;
    if (f->IsString()) {
        std::string lower = f->str;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    // Numbers end here too: 1 is not taken as true.
    Fail("\"" + std::string(name) + "\" is not a boolean");
    return fallback;
}

std::optional<std::string> ObjectPayload::Printed(std::string_view name) {
    const JSONObject* f = Field(name);
    if (!f) return std::nullopt;
    return f->Print();
}

JSONObjectPtr ObjectPayload::Object(std::string_view name) {
    if (_failed || !_object) return nullptr;
    JSONObjectPtr f = _object->GetFieldPtr(name);
    // A missing field is a failure here, unlike in the other readers, which return their fallback
    // or an empty value.
    if (!f || !f->IsObject()) {
        Fail("\"" + std::string(name) + "\" is not a JSON object");
        return nullptr;
    }
    return f;
}

}  // namespace VanteloSDK::Base::SDK::Callbacks::detail
