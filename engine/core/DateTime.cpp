/*
 * Keeps an instant as one signed millisecond count, _ms, and works out each calendar field from it
 * on request. Dates pass through a day number: DaysFromCivil turns year, month and day into days
 * since 1970-01-01, and CivilFromDays reverses it. Divisions of _ms round down through FloorDiv,
 * so times before 1970 split into the same field ranges as later ones. PatternFor picks one layout
 * per locale for both ToGeneralString and ParseGeneral, so text written for a locale reads back
 * under it, without its milliseconds.
 */
#include "engine/core/DateTime.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and the
    // leap day comes last.
    y -= m <= 2;
    // Eras are 400-year blocks of 146097 days. The y - 399 makes the division round down for
    // negative years: y = -1 gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves day 0 to 1970-01-01: era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

// Inverse of DaysFromCivil, and takes negative day numbers too. Day 0 becomes era 4, yoe 369, doy
// 306, then mp 10, which is 1 January 1970.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: doe 146096 gives 145999 / 365 = 399, where 146000 would spill over to 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March = 0, so 0..9 become March..December and 10..11 become January
    // and February, which the return line moves into the next year.
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {y + (m <= 2), m, d};
}

// Division that rounds down, where C++ rounds toward zero: FloorDiv(-1, 1000) is -1, not 0. One is
// subtracted only when there is a remainder and the signs differ.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1..12 because it indexes the table; the parsers test the month before they call this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A general pattern: order of the date fields, their separator, and the time style.
struct Pattern {
    enum Order { MDY, DMY, YMD } order;
    char sep;
    bool padDate;     // two-digit day and month
    bool twelveHour;  // h:mm:ss AM/PM
    bool padHour;
};

// Chooses the layout from the full locale first, then from the language alone, so "de-AT" gets the
// "de" entry.
Pattern PatternFor(std::string_view locale) {
    std::string l;
    // Case and separator are evened out, so "en_GB" and "en-gb" match the same entry.
    for (char c : locale) l.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    auto lang = l.substr(0, l.find('-'));
    if (l == "en-us" || l == "en-ph") return {Pattern::MDY, '/', false, true, false};
    if (l == "en-gb" || l == "en-au" || l == "en-nz" || l == "en-ie" || l == "en-in") return {Pattern::DMY, '/', true, false, true};
    // Must stay below the regional English tests, or en-GB and its group would get month-first
    // dates.
    if (lang == "en") return {Pattern::MDY, '/', false, true, false};
    if (lang == "de" || lang == "ru" || lang == "tr" || lang == "pl" || lang == "fi" || lang == "nb" || lang == "cs")
        return {Pattern::DMY, '.', true, false, true};
    if (lang == "fr" || lang == "es" || lang == "it" || lang == "pt" || lang == "el" || lang == "vi")
        return {Pattern::DMY, '/', true, false, true};
    if (lang == "nl") return {Pattern::DMY, '-', false, false, false};
    if (lang == "ja" || lang == "zh") return {Pattern::YMD, '/', true, false, false};
    if (lang == "ko") return {Pattern::YMD, '-', true, true, false};
    return {Pattern::MDY, '/', true, false, true};  // invariant
}

}  // namespace

// Only adds the parts up without checking ranges, so hour 24 lands on midnight of the next day.
// The parsers validate before calling.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + millisecond);
}

int64_t DateTime::unixSeconds() const { return FloorDiv(_ms, 1000); }
int DateTime::year() const { return static_cast<int>(CivilFromDays(FloorDiv(_ms, 86400000)).y); }
int DateTime::month() const { return static_cast<int>(CivilFromDays(FloorDiv(_ms, 86400000)).m); }
int DateTime::day() const { return static_cast<int>(CivilFromDays(FloorDiv(_ms, 86400000)).d); }
// Subtracts the start of the day first. For _ms = -1 that leaves 86399999, hence hour 23 of
// 1969-12-31.
int DateTime::hour() const { return static_cast<int>(FloorDiv(_ms - FloorDiv(_ms, 86400000) * 86400000, 3600000)); }
int DateTime::minute() const { return static_cast<int>(FloorDiv(_ms, 60000) - FloorDiv(_ms, 3600000) * 60); }
int DateTime::second() const { return static_cast<int>(FloorDiv(_ms, 1000) - FloorDiv(_ms, 60000) * 60); }
int DateTime::millisecond() const { return static_cast<int>(_ms - FloorDiv(_ms, 1000) * 1000); }
int DateTime::dayOfWeek() const {
    int64_t days = FloorDiv(_ms, 86400000);
    // The remainder lies in -6..6, so adding 11 (4 for Thursday plus 7) keeps the sum positive:
    // day 0 gives 4, day -1 gives 3.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}
int DateTime::dayOfYear() const {
    int64_t days = FloorDiv(_ms, 86400000);
    return static_cast<int>(days - DaysFromCivil(year(), 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(FloorDiv(_ms, 86400000) * 86400000); }

std::string DateTime::ToIsoString() const {
    char buf[48];
    if (millisecond() != 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year(), month(), day(), hour(), minute(),
                      second(), millisecond());
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
    }
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    std::string t(text);
    int n = std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d", &y, &mo, &d, &h, &mi, &s, &ms);
    // The three date fields are enough; time fields not read keep their 0, so "2026-12-23" means
    // midnight.
    if (n < 3) return std::nullopt;
    // The month test comes before DaysInMonth, which relies on it for its table index.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, s, ms);
}

std::string DateTime::ToGeneralString(std::string_view locale) const {
    Pattern p = PatternFor(locale);
    char date[32], time[32];
    const char* df = p.padDate ? "%02d" : "%d";
    char a[8], b[8];
    // Day and month in printing order; the year-first branch below does not use these two.
    int first = p.order == Pattern::MDY ? month() : day();
    int second_ = p.order == Pattern::MDY ? day() : month();
    if (p.order == Pattern::YMD) {
        std::snprintf(a, sizeof a, df, month());
        std::snprintf(b, sizeof b, df, day());
        std::snprintf(date, sizeof date, "%04d%c%s%c%s", year(), p.sep, a, p.sep, b);
    } else {
        std::snprintf(a, sizeof a, df, first);
        std::snprintf(b, sizeof b, df, second_);
        std::snprintf(date, sizeof date, "%s%c%s%c%04d", a, p.sep, b, p.sep, year());
    }
    if (p.twelveHour) {
        // Hours 0 and 12 both print as 12, told apart by AM and PM; 13 prints as 1 PM.
        int h12 = hour() % 12 == 0 ? 12 : hour() % 12;
        std::snprintf(time, sizeof time, "%d:%02d:%02d %s", h12, minute(), second(), hour() < 12 ? "AM" : "PM");
    } else {
        std::snprintf(time, sizeof time, p.padHour ? "%02d:%02d:%02d" : "%d:%02d:%02d", hour(), minute(), second());
    }
    return std::string(date) + " " + time;
}

// Collects numbers and letters separately, then assigns the numbers by the locale's field order.
// Which separator stands where is not checked.
std::optional<DateTime> DateTime::ParseGeneral(std::string_view text, std::string_view locale) {
    Pattern p = PatternFor(locale);
    // Read the numbers in order; the pattern tells which is which.
    std::vector<int> nums;
    std::string ampm;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            long v = 0;
            size_t digits = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // Six digits cap the value at 999999, so it fits an int.
                if (++digits > 6) return std::nullopt;
                v = v * 10 + (text[i] - '0');
                ++i;
            }
            nums.push_back(static_cast<int>(v));
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
                ampm.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
                ++i;
            }
        } else if (c == p.sep || c == ':' || c == ' ' || c == '.' || c == '/' || c == '-') {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Three date numbers plus hour and minute are required; seconds may be left out and count as
    // 0.
    if (nums.size() < 5 || nums.size() > 6) return std::nullopt;
    int y, mo, d;
    if (p.order == Pattern::MDY) {
        mo = nums[0], d = nums[1], y = nums[2];
    } else if (p.order == Pattern::DMY) {
        d = nums[0], mo = nums[1], y = nums[2];
    } else {
        y = nums[0], mo = nums[1], d = nums[2];
    }
    int h = nums[3], mi = nums[4], s = nums.size() > 5 ? nums[5] : 0;
    if (!ampm.empty()) {
        if (ampm != "AM" && ampm != "PM") return std::nullopt;
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        h = h % 12 + (ampm == "PM" ? 12 : 0);
    }
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

}  // namespace engine
