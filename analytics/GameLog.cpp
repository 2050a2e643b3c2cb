/*
 * Sends each channel's text to the engine log, either unchanged or wrapped by Colored with the
 * channel's colour in front and the shared suffix behind. In the gated channels the hideNormalLogs
 * test comes before the wrapping, so a hidden message builds no string.
 */
#include "analytics/GameLog.h"

namespace {

std::string Colored(std::string_view color, const char* message) {
    std::string line(color);
    // Appending a null char pointer to a std::string is undefined behaviour, so a null message
    // adds nothing here.
    if (message) line += message;
    line += GameLog::c_endColorSuffix;
    return line;
}

}  // namespace

void GameLog::Log(std::string_view logToPrint) {
    if (!hideNormalLogs) engine::Log::Info(logToPrint);
}

void GameLog::LogWarning(std::string_view logToPrint) {
    if (!hideNormalLogs) engine::Log::Warning(logToPrint);
}

void GameLog::LogError(std::string_view logToPrint) { engine::Log::Error(logToPrint); }

void GameLog::TraceLog(const char* logToPrint) {
    if (!hideNormalLogs) engine::Log::Info(Colored(c_traceColor, logToPrint));
}

void GameLog::AnalyticsLog(const char* logToPrint) {
    if (!hideNormalLogs) engine::Log::Info(Colored(c_analyticsColor, logToPrint));
}

void GameLog::EnergyLog(const char* logToPrint) { engine::Log::Info(Colored(c_energyColor, logToPrint)); }

void GameLog::MissionSeasonLog(const char* logToPrint) { engine::Log::Info(Colored(c_seasonColor, logToPrint)); }
