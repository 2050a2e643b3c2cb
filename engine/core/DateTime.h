#pragma once
// Calendar date and time of day, to the millisecond, with no time zone of its own: the Clock
// says whether a value is local or UTC. Formatting and parsing follow the device locale's
// general date-and-time pattern (short date plus long time).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    DateTime() = default;
    // Milliseconds since 1970-01-01 00:00:00 of the same (local or UTC) calendar.
    static DateTime FromUnixMilliseconds(int64_t ms) { return DateTime(ms); }
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);

    int64_t unixMilliseconds() const { return _ms; }
    int64_t unixSeconds() const;
    int year() const;
    int month() const;  // 1..12
    int day() const;    // 1..31
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // 0 = Sunday
    int dayOfYear() const;  // 1..366
    DateTime Date() const;  // midnight of the same day

    DateTime AddSeconds(double s) const { return DateTime(_ms + static_cast<int64_t>(s * 1000.0)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from other to this (negative when this is earlier).
    double SecondsSince(const DateTime& other) const { return static_cast<double>(_ms - other._ms) / 1000.0; }

    auto operator<=>(const DateTime&) const = default;

    // "2026-12-23T03:48:35" (milliseconds added when not zero).
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(std::string_view text);

    // The locale's general pattern, e.g. en-US "12/23/2026 3:48:35 AM", en-GB
    // "23/12/2026 03:48:35", de-DE "23.12.2026 03:48:35". Unknown locales use the invariant
    // "12/23/2026 03:48:35".
    std::string ToGeneralString(std::string_view locale) const;
    static std::optional<DateTime> ParseGeneral(std::string_view text, std::string_view locale);

private:
    explicit DateTime(int64_t ms) : _ms(ms) {}
    int64_t _ms = 0;
};

}  // namespace engine
