// Saved state survives the end of the process: one launch changes it and is killed, the next
// launch, a new process on the same data folder, reads it back.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace progressiontest {
namespace {

// Runs the command through the shell and returns what it printed to standard output. If the pipe
// cannot be opened, the result is empty and status keeps the caller's value.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> buf;
    while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    // pclose waits for the child and gives a raw wait status, which has to be read with the WIF
    // macros.
    status = pclose(pipe);
    return out;
}

// Turns "soft=150" lines into map entries. Lines without an equals sign are skipped, a last line
// without a newline still counts, and a repeated name keeps its last value.
std::map<std::string, std::string> Parse(const std::string& text) {
    std::map<std::string, std::string> values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (auto eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return values;
}

TEST(PersistenceTest, StateWrittenByAKilledProcessIsReadByTheNextOne) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/brawlmoor-state-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string helper = BM_STATE_HELPER;

    int status = 0;
    // exec puts the helper in the shell's place, so the kill shows up as a signal. A shell that
    // stays in between reports 128 + 9 = 137 instead, and the check accepts both.
    RunCommand("exec " + helper + " " + dir + " write", status);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL))
        << "the writing launch should end by being killed, status " << status;

    const auto values = Parse(RunCommand(helper + " " + dir + " read", status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // The helper starts from 100 soft, 10 hard and 5 energy, then adds 50, spends 4 and spends 2,
    // giving 150, 6 and 3.
    const std::map<std::string, std::string> expected = {
        {"soft", "150"}, {"hard", "6"},     {"level", "3"},  {"xp", "200"},  {"kills", "7"},    {"energy", "3"},
        {"name", "Racer"}, {"kart", "2"}, {"engine", "3"}, {"hat", "4"}, {"owned", "1"},
    };
    EXPECT_EQ(values, expected);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace progressiontest
