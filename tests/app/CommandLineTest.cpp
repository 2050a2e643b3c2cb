// The brawlmoor command line, parsed and run as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"

namespace {

struct RunResult {
    int status;
    std::string out;
};

// Runs the game through the shell and returns its exit code and standard output. The environment
// text, such as NAME=value, goes in front of the command and applies to that run only. Arguments
// are not quoted, so a path with spaces would be split. Standard error is discarded, which keeps
// log lines out of the JSON that the caller parses.
RunResult RunGame(const std::string& args, const std::string& environment = "") {
    std::string cmd = environment + " " + std::string(BRAWLMOOR_BIN) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // Called only after reading to the end of the output, as closing earlier could cut off a child
    // that is still writing. A run ended by a signal has no exit code and gives -1, which matches
    // none of the expected codes.
    int status = ::pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLineTest, ParsesOptionsAndRefusesBadOnes) {
    auto ok = app::ParseOptions({"--headless", "--frames", "12", "--seed", "9", "--scene", "Island", "--json",
                                 "--data-dir", "/tmp/x"});
    ASSERT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 12);
    EXPECT_EQ(ok.options.seed, 9u);
    EXPECT_EQ(ok.options.scene, "Island");
    EXPECT_EQ(ok.options.dataDir, "/tmp/x");

    // In turn: a missing value, a negative count, trailing letters after a number, a seed that is
    // no number, an unknown option and a time that is no number.
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--seed", "abc"}, {"--wat"}, {"--at", "soon"}}) {
        EXPECT_FALSE(app::ParseOptions(bad).error.empty()) << bad[0];
    }
}

TEST(CommandLineTest, HeadlessRunPrintsItsReportAndBadInputExitsWithTwo) {
    auto dir = std::filesystem::temp_directory_path() / "bm-cli-test";
    // Files left by an earlier run would satisfy the existence checks below, so the directory has
    // to start out absent.
    std::filesystem::remove_all(dir);
    RunResult r = RunGame("--headless --frames 45 --seed 3 --json --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0);
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["scene"], "Preboot");
    EXPECT_EQ(report["seed"], 3);
    EXPECT_EQ(report["frames"], 45);
    // 45 frames make half a second, so a headless frame is 1/90 s long.
    EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 0.5, 1e-3);
    EXPECT_TRUE(report["events"].is_array());
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    // The SDK started on the native stand-in: the device was registered and the privacy choice
    // of the first start tracked.
    std::ifstream analytics(dir / "analytics.jsonl");
    std::string first;
    // The log holds one JSON object per line, and the first one must be the privacy event.
    ASSERT_TRUE(std::getline(analytics, first));
    EXPECT_EQ(nlohmann::json::parse(first)["event"], "privacyChanged");
    EXPECT_TRUE(std::filesystem::exists(dir / "native-state.json"));

    EXPECT_EQ(RunGame("--headless --frames nope").status, 2);
    EXPECT_EQ(RunGame("--bogus").status, 2);
    EXPECT_EQ(RunGame("--headless --scene Nowhere --data-dir " + dir.string()).status, 2);
    // A scene can also be given by number.
    EXPECT_EQ(RunGame("--headless --scene 4 --frames 1 --json --data-dir " + dir.string()).status, 0);
    std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, ADamagedDataFileStopsTheStartWithAFailureStatus) {
    namespace fs = std::filesystem;
    auto root = fs::temp_directory_path() / "bm-cli-damaged";
    fs::remove_all(root);
    fs::create_directories(root);
    // Damages a copy, so the source tree's own data stays intact for other tests.
    fs::copy(fs::path(BM_SOURCE_DIR) / "content" / "data", root / "data", fs::copy_options::recursive);
    // The text lacks its closing brace, so it is not valid JSON. The unnamed stream closes at the
    // end of this statement, so the file is on disk before the game starts.
    std::ofstream(root / "data" / "progression" / "ProgressionSettings.json", std::ios::trunc) << "{\"maxEnergy\": \"five\"";
    RunResult r = RunGame("--headless --frames 30 --data-dir " + (root / "state").string(),
                          "BRAWLMOOR_DATA_DIR=" + (root / "data").string());
    // Broken data gives 1, distinct from the 2 given for bad command line input.
    EXPECT_EQ(r.status, 1);
    fs::remove_all(root);
}

}  // namespace
