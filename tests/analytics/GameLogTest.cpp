/*
 * Checks which GameLog channels fall silent when hideNormalLogs is set, and what text comes out
 * for null messages and format strings. Each case writes through the real GameLog functions while
 * an engine::LogCapture is alive, then reads the captured entries back. The flag is shared by all
 * tests in the process, so the fixture puts it back after each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "analytics/GameLog.h"

namespace {

struct GameLogTest : ::testing::Test {
    // Runs even when an ASSERT ends the test early, so a flag left on cannot silence later tests.
    ~GameLogTest() override { GameLog::hideNormalLogs = false; }
};

TEST_F(GameLogTest, HidingNormalLogsSilencesOnlyTheGatedChannels) {
    struct Channel {
        const char* name;
        std::function<void()> write;
        engine::LogLevel level;
        bool gated;
    };
    // The gate does not follow the level: LogError ignores the flag while LogErrorFormat obeys it,
    // and EnergyLog and MissionSeasonLog print at Info level regardless.
    const Channel channels[] = {
        {"Log", [] { GameLog::Log("m"); }, engine::LogLevel::Info, true},
        {"LogFormat", [] { GameLog::LogFormat("{0}", "m"); }, engine::LogLevel::Info, true},
        {"LogWarning", [] { GameLog::LogWarning("m"); }, engine::LogLevel::Warning, true},
        {"LogWarningFormat", [] { GameLog::LogWarningFormat("{0}", "m"); }, engine::LogLevel::Warning, true},
        {"LogError", [] { GameLog::LogError("m"); }, engine::LogLevel::Error, false},
        {"LogErrorFormat", [] { GameLog::LogErrorFormat("{0}", "m"); }, engine::LogLevel::Error, true},
        {"TraceLog", [] { GameLog::TraceLog("m"); }, engine::LogLevel::Info, true},
        {"AnalyticsLog", [] { GameLog::AnalyticsLog("m"); }, engine::LogLevel::Info, true},
        {"EnergyLog", [] { GameLog::EnergyLog("m"); }, engine::LogLevel::Info, false},
        {"MissionSeasonLog", [] { GameLog::MissionSeasonLog("m"); }, engine::LogLevel::Info, false},
    };
    for (bool hide : {false, true}) {
        GameLog::hideNormalLogs = hide;
        for (const Channel& c : channels) {
            // A new capture for each channel keeps the count at 0 or 1 for this write alone.
            engine::LogCapture log;
            c.write();
            const bool printed = !(hide && c.gated);
            // Has to be an ASSERT, because the checks below index entry 0.
            ASSERT_EQ(log.Entries().size(), printed ? 1u : 0u) << c.name << " hide=" << hide;
            if (printed) {
                EXPECT_EQ(log.Entries()[0].text, "m") << c.name;
                EXPECT_EQ(log.Entries()[0].level, c.level) << c.name;
            }
        }
    }
}

TEST_F(GameLogTest, MissingMessagesPrintEmptyLinesAndBadFormatsPrintTheirText) {
    engine::LogCapture log;
    GameLog::TraceLog(nullptr);
    GameLog::EnergyLog(nullptr);
    GameLog::LogFormat("{0} of {1} karts", 3, 8);
    // Only index 0 has an argument, so {1} cannot be filled; the line is still logged, with the
    // raw text first and the error after it.
    GameLog::LogFormat("{1} missing", 3);
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].text, "");
    EXPECT_EQ(log.Entries()[1].text, "");
    EXPECT_EQ(log.Entries()[2].text, "3 of 8 karts");
    EXPECT_TRUE(log.Entries()[3].text.starts_with("{1} missing (format error: ")) << log.Entries()[3].text;
}

}  // namespace
