#pragma once
// Time utilities of the SDK: a duration as hours:minutes:seconds and the current Unix time.

#include <cstdint>
#include <string>

namespace VanteloSDK::Helpers::Time {

class TimeHelper {
public:
    // "HH:MM:SS" with each part at least two digits; hours are not limited to a day (100 hours
    // print as 100) and a negative duration counts as 0.
    static std::string FormatTime(int64_t timeSeconds);
    // Whole seconds since 1970-01-01 00:00 UTC, from the platform clock.
    static int64_t GetUnixTime();
    // Milliseconds since 1970-01-01 00:00 UTC, from the platform clock.
    static int64_t GetTimestamp();
};

}  // namespace VanteloSDK::Helpers::Time
