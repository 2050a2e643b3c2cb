#pragma once
// The records that analytics events carry as JSON parameters; their JSON keys are the field names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Base::Implementations::Tracking {

struct LevelCompleteObjectUsed {
    std::string objectId;
    std::string objectType;
    int objectCount = 0;
    std::vector<int> objectTimings;
};
VANTELO_JSON_RECORD(LevelCompleteObjectUsed, objectId, objectType, objectCount, objectTimings)

struct PerformanceSubPoints {
    std::string subPointInGame;
    int64_t subPointTime = 0;
};
VANTELO_JSON_RECORD(PerformanceSubPoints, subPointInGame, subPointTime)

struct TrackingCurrency {
    std::string name;
    int currentBalance = 0;
    int delta = 0;
    int type = 0;
};
VANTELO_JSON_RECORD(TrackingCurrency, name, currentBalance, delta, type)

struct TrackingItem {
    std::string name;
    int amount = 0;
    int delta = 0;
    int type = 0;
    std::string uniqueItemId;
    std::string uniqueItemIdType;
};
VANTELO_JSON_RECORD(TrackingItem, name, amount, delta, type, uniqueItemId, uniqueItemIdType)

enum class PerformanceMetricEnum {
    Memory = 0,
    CPU = 1,
    GPU = 2,
    FPS = 3,
    BatteryUsage = 4,
    NetworkTrafficSent = 5,
    NetworkTrafficReceived = 6,
};
// The value's name ("FPS"); "Unknown" for a value outside the list.
std::string_view MemberName(PerformanceMetricEnum value);

// Read field by field into the "metrics" array of a performance event.
struct PerformanceMetric {
    PerformanceMetricEnum name = PerformanceMetricEnum::Memory;
    float currentValue = 0.0f;
    float averageValue = 0.0f;
    float totalValue = 0.0f;
    float maxValue = 0.0f;
};

}  // namespace VanteloSDK::Base::Implementations::Tracking
