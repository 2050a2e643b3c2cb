/*
 * Turns the argument list into Options in one pass from left to right and stops at the first
 * error. An option that takes a value consumes the next argument whatever it looks like, and a
 * repeated option keeps its last value. Errors travel back in ParseResult::error and nothing is
 * printed here, which leaves output and exit code to the caller.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// Succeeds only when from_chars consumes the whole text, so "12x", " 12" and "+12" all fail, as
// does a number too large for T. With an unsigned T, as for the seed, "-1" fails too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// strtod skips leading blanks, so " 1.5" passes, while comparing end with the end of the text
// rejects "1.5s". NaN fails the out >= 0.0 test together with the negative numbers.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && out >= 0.0;
}

}  // namespace

std::string Usage() {
    return "usage: brawlmoor [--headless] [--autoplay] [--frames N] [--seed S] [--scene NAME|INDEX]\n"
           "                 [--data-dir DIR] [--sdk-config FILE] [--json] [--verbose]\n"
           "                 [--screenshot FILE.png --at SECONDS]\n"
           "  --headless      run without window or sound device, at a fixed 1/90 s frame time\n"
           "  --autoplay      a bot presses the player's on-screen controls\n"
           "  --frames N      stop after N frames (headless default: 900)\n"
           "  --seed S        seed of the random generator (default 1)\n"
           "  --scene X       first scene, by name (Preboot, Boot, MainMenu, Island, Cyber) or index\n"
           "  --data-dir DIR  where the key-value store, caches and SDK state live\n"
           "                  (default ~/.local/share/brawlmoor)\n"
           "  --sdk-config F  JSON settings of the native SDK stand-in\n"
           "  --json          print one JSON object with the run's results on stdout\n"
           "  --verbose       print information log lines too\n"
           "  --screenshot F  windowed: write the frame at --at seconds (fixed frame time) and exit\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the option's value, so the loop's own ++i lands on the next option: for
        // "--frames 60" at i = 0 it reads index 1 and the loop goes on at 2. The reference a was
        // bound before the step and still names the option in error messages. On false the error
        // is already set and the caller must return.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = "missing value for " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Negative counts are refused because -1 in Options means that no count was given. 0
            // is a valid count.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                r.error = "invalid --frames value: " + v;
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.seed)) {
                r.error = "invalid --seed value: " + v;
                return r;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--sdk-config") {
            if (!value(o.sdkConfig)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--at") {
            if (!value(v)) return r;
            if (!ParseDouble(v, o.at)) {
                r.error = "invalid --at value: " + v;
                return r;
            }
        } else {
            r.error = "unknown option: " + a;
            return r;
        }
    }
    // An empty argument to --data-dir ends up here as well and gets the default. The error returns
    // above skip this step, so a failed result may carry an empty dataDir.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return r;
}

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/brawlmoor; with neither
// variable set the result is ./.local/share/brawlmoor, relative to the working directory.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/brawlmoor";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brawlmoor";
}

}  // namespace app
