#pragma once
// The command line of the brawlmoor executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool json = false;
    bool verbose = false;
    bool help = false;
    int64_t frames = -1;          // -1: headless default (10 s), windowed until closed
    uint32_t seed = 1;
    std::string scene = "0";      // name or build index
    std::string dataDir;          // empty: the user's data folder
    std::string sdkConfig;        // settings file of the native SDK stand-in
    std::string screenshot;       // windowed: write the frame at `at` seconds as PNG, then exit
    double at = 0.0;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// ~/.local/share/brawlmoor (XDG_DATA_HOME respected).
std::string DefaultDataDir();

}  // namespace app
