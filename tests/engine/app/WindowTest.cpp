// Opening the window where no display can be reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Window.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(WindowTest, AnUnreachableDisplayIsNoVisibleWindowEvenWhenAnInvisibleDriverStarts) {
    ScopedEnv display("DISPLAY", ":4242");
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    engine::WindowSettings settings;  // a window to be seen
    auto window = engine::GameWindow::Open(settings, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
}

}  // namespace
