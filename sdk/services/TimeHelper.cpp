/*
 * Formats durations as text and reads the current Unix time from the platform clock.
 */
#include "sdk/services/TimeHelper.h"

#include "engine/core/Platform.h"

namespace VanteloSDK::Helpers::Time {

namespace {
std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    return value <= 9 ? "0" + text : text;
}
}  // namespace

std::string TimeHelper::FormatTime(int64_t timeSeconds) {
    const int64_t seconds = timeSeconds < 0 ? 0 : timeSeconds;
    // 3725 gives 3725 / 3600 = 1, then 125 / 60 = 2, and 5 left over: "01:02:05".
    return TwoDigits(seconds / 3600) + ":" + TwoDigits((seconds % 3600) / 60) + ":" + TwoDigits(seconds % 60);
}

int64_t TimeHelper::GetUnixTime() { return engine::Platform::clock().UtcNow().unixSeconds(); }

int64_t TimeHelper::GetTimestamp() { return engine::Platform::clock().UtcNow().unixMilliseconds(); }

}  // namespace VanteloSDK::Helpers::Time
