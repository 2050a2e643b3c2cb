#pragma once
// GameLog: the game's development log channels over the engine log. The gated channels print
// nothing while hideNormalLogs is set; LogError, EnergyLog and MissionSeasonLog always print.
// The formatted channels take positional placeholders ("{0} of {1}"); a format that does not fit
// its arguments prints the bare format with a note instead of failing.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"

class GameLog {
public:
    static inline bool hideNormalLogs = false;

    // Colour markup around the channels' messages; empty, so every channel prints the bare text.
    static constexpr std::string_view c_traceColor = "";
    static constexpr std::string_view c_analyticsColor = "";
    static constexpr std::string_view c_iapColor = "";
    static constexpr std::string_view c_energyColor = "";
    static constexpr std::string_view c_seasonColor = "";
    static constexpr std::string_view c_endColorSuffix = "";

    static void Log(std::string_view logToPrint);
    static void LogWarning(std::string_view logToPrint);
    static void LogError(std::string_view logToPrint);
    template <typename... Args>
    static void LogFormat(std::string_view logToPrint, const Args&... args) {
        if (!hideNormalLogs) engine::Log::Info(Format(logToPrint, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view logToPrint, const Args&... args) {
        if (!hideNormalLogs) engine::Log::Warning(Format(logToPrint, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view logToPrint, const Args&... args) {
        if (!hideNormalLogs) engine::Log::Error(Format(logToPrint, args...));
    }

    // A missing (null) message prints an empty line.
    static void TraceLog(const char* logToPrint);
    static void AnalyticsLog(const char* logToPrint);
    static void EnergyLog(const char* logToPrint);
    static void MissionSeasonLog(const char* logToPrint);
    static void TraceLog(const std::string& logToPrint) { TraceLog(logToPrint.c_str()); }
    static void AnalyticsLog(const std::string& logToPrint) { AnalyticsLog(logToPrint.c_str()); }
    static void EnergyLog(const std::string& logToPrint) { EnergyLog(logToPrint.c_str()); }
    static void MissionSeasonLog(const std::string& logToPrint) { MissionSeasonLog(logToPrint.c_str()); }

    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        try {
            return fmt::vformat(format, fmt::make_format_args(args...));
        } catch (const fmt::format_error& e) {
            return std::string(format) + " (format error: " + e.what() + ")";
        }
    }
};
