/*
 * Collects an event's parameters and passes them to the SDK core. Put is the gate for both plain
 * and JSON values, and a repeated key there makes Track refuse the whole event.
 */
#include "sdk/tracking/BaseTracking.h"

#include "engine/core/Log.h"
#include "sdk/core/Vantelo.h"
#include "sdk/json/JSONObject.h"

namespace VanteloSDK::Base::Implementations::Tracking {

void BaseTracking::Put(std::string_view key, Json::ObjectValue value) {
    if (parameters.ContainsKey(key)) {
        engine::Log::Error("Tracking event " + eventName + ": an item with the key " + std::string(key) +
                           " has already been added");
        // The first value stays in place, but the mark is never taken back.
        _spoiled = true;
        return;
    }
    parameters.Add(key, std::move(value));
}

void BaseTracking::PutJsonText(std::string_view key, const std::string& jsonText) {
    Json::JSONObjectPtr value = Json::JSONObject::Create(jsonText);
    // A null node counts as a failed parse unless the text is exactly "null". A failure only
    // leaves the key out: the event is not spoiled and can still be sent.
    if (!value || (value->IsNull() && jsonText != "null")) {
        engine::Log::Error("Tracking event " + eventName + ": the value of " + std::string(key) + " is not JSON");
        return;
    }
    Put(key, std::move(value));
}

void BaseTracking::Track() const {
    if (_spoiled) {
        engine::Log::Error("Tracking event " + eventName + " not sent: it was built with a repeated key");
        return;
    }
    // The SDK core forwards events only once its component is in the scene.
    if (!SDK::Vantelo::FindMonoInstance()) return;
    SDK::Vantelo::Instance().SendCustomEventInternal(eventName, parameters);
}

}  // namespace VanteloSDK::Base::Implementations::Tracking
