/*
 * Holds the bodies that build nested JSON, so the header need not include the JSON tree, log or
 * world classes. WithList parses text the header's adders have already produced and wraps it in a
 * dictionary. The performance constructor builds its metric array directly, with MemberName
 * supplying the text for each metric's enum value.
 */
#include "sdk/tracking/VanteloTracking.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/json/JSONObject.h"

namespace VanteloSDK::Base::Implementations::Tracking {

// Each case returns a literal, so the view outlives the call. With no default case, compilers that
// warn on enum switches can report a newly added value.
std::string_view MemberName(PerformanceMetricEnum value) {
    switch (value) {
        case PerformanceMetricEnum::Memory: return "Memory";
        case PerformanceMetricEnum::CPU: return "CPU";
        case PerformanceMetricEnum::GPU: return "GPU";
        case PerformanceMetricEnum::FPS: return "FPS";
        case PerformanceMetricEnum::BatteryUsage: return "BatteryUsage";
        case PerformanceMetricEnum::NetworkTrafficSent: return "NetworkTrafficSent";
        case PerformanceMetricEnum::NetworkTrafficReceived: return "NetworkTrafficReceived";
    }
    return "Unknown";
}

VanteloTracking::BaseWalletInventoryEvent& VanteloTracking::BaseWalletInventoryEvent::WithList(
    const char* key, const char* listKey, const std::string& listJson) {
    Json::JSONObjectPtr list = Json::JSONObject::Create(listJson);
    // The pointer is tested before IsNull is called on it. Either failure logs and leaves the
    // builder without the key.
    if (!list || list->IsNull()) {
        engine::Log::Error("Tracking event " + eventName + ": the value of " + key + " is not JSON");
        return *this;
    }
    auto nested = std::make_shared<Json::ObjectDictionary>();
    nested->Add(listKey, std::move(list));
    nested->Add("offset", 0);
    return With(key, std::move(nested));
}

VanteloTracking::BasePerformanceStats::BasePerformanceStats(const std::string& pointInGame,
                                                            const std::string& previousPointInGame,
                                                            int64_t timeBetweenSteps, int64_t timeSinceStart,
                                                            const std::vector<PerformanceMetric>& metrics)
    : TrackingBuilder("performanceStats") {
    With("pointInGame", pointInGame);
    With("previousPointInGame", previousPointInGame);
    With("timeSincePreviousStep", timeBetweenSteps);
    With("timeSinceStart", timeSinceStart);
    auto array = Json::JSONObject::Create(Json::JSONObject::Type::ARRAY);
    // An empty metrics vector runs no pass, yet "metrics" is still added as an empty array.
    for (const PerformanceMetric& metric : metrics) {
        auto entry = Json::JSONObject::Create(Json::JSONObject::Type::OBJECT);
        entry->AddField("name", MemberName(metric.name));
        entry->AddField("currentValue", metric.currentValue);
        entry->AddField("maxValue", metric.maxValue);
        entry->AddField("averageValue", metric.averageValue);
        entry->AddField("totalValue", metric.totalValue);
        array->Add(std::move(entry));
    }
    With("metrics", std::move(array));
    std::string scene;
    // Without a current world the scene manager is not asked, and the key is stored with empty
    // text.
    if (engine::World::HasCurrent()) scene = engine::SceneManager::GetActiveScene().name();
    With(ActiveSceneKey, std::move(scene));
}

}  // namespace VanteloSDK::Base::Implementations::Tracking
