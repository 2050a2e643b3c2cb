// brawlmoor: picks a runtime from the command line and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"

namespace {

// Either an X11 or a Wayland display is enough. A variable set to an empty string counts as
// missing.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    // Errors are handled before --help: "--help --bogus" prints the usage on stderr and exits with
    // 2, while "--help" alone prints it on stdout and exits with 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brawlmoor: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    // Set before either runtime starts, so that messages from the platform setup are filtered too.
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (options.headless) return app::RunHeadless(options);
    // Tested after the headless branch, which needs no display.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "brawlmoor: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run it headless instead: brawlmoor --headless --autoplay\n");
        return 1;
    }
    return app::RunWindowedGame(options);
}
