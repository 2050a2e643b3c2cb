// The windowed game run end to end: each arena drawn into a screenshot during its countdown.
// Needs a display (make test provides a virtual one); skipped without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/app/Png.h"

namespace {

struct Stats {
    double topLuma = 0, bottomLuma = 0;
    size_t colours = 0;
    size_t countdownOrange = 0;  // the countdown digit's orange in the middle of the screen
};

// Reduces a picture to a few numbers that tell a drawn scene from a blank one. Brightness is
// averaged over the top and bottom quarters only; at 720 rows these are y below 180 and y from 540
// on. The image needs at least four rows, or the top band is empty and its average divides zero by
// zero.
Stats Measure(const engine::PngImage& img) {
    Stats s;
    std::set<uint32_t> colours;
    size_t top = 0, bottom = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Pixels lie row by row with four bytes each, so pixel (2, 1) of a 1280 wide image
            // starts at byte (1280 + 2) * 4 = 5128.
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            // Packs red, green and blue into one number; alpha is left out, so it cannot inflate
            // the colour count.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            double luma = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            if (y < img.height / 4) {
                s.topLuma += luma;
                ++top;
            } else if (y >= img.height * 3 / 4) {
                s.bottomLuma += luma;
                ++bottom;
            }
            // At 1280 by 720 the centre is (640, 288), which gives x from 521 to 759 and y from
            // 169 to 407.
            bool middle = std::abs(x - img.width / 2) < 120 && std::abs(y - img.height * 2 / 5) < 120;
            if (middle && p[0] > 200 && p[1] > 90 && p[1] < 200 && p[2] < 90) ++s.countdownOrange;
        }
    }
    s.topLuma /= static_cast<double>(top);
    s.bottomLuma /= static_cast<double>(bottom);
    s.colours = colours.size();
    return s;
}

TEST(ScreenshotTest, EachArenaIsDrawnWithItsCountdown) {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    if (!display || !*display) GTEST_SKIP() << "no display";
    auto dir = std::filesystem::temp_directory_path() / "bm-screenshot-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (std::string scene : {"Island", "Cyber"}) {
        SCOPED_TRACE(scene);
        std::string png = (dir / (scene + ".png")).string();
        // At 3.2 s the countdown shows its last number.
        std::string cmd = std::string(BRAWLMOOR_BIN) + " --scene " + scene + " --screenshot " + png +
                          " --at 3.2 --data-dir " + (dir / "data").string() + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // Skipping returns from the whole test, so the remaining arena is not tried either.
        if (WEXITSTATUS(status) == 1) GTEST_SKIP() << "no window or GL 3.3 context on this display";
        // This is the raw wait status, which is zero only for a normal exit with code 0; death by
        // a signal fails here too.
        ASSERT_EQ(status, 0);
        engine::PngImage img;
        std::string error;
        ASSERT_TRUE(engine::ReadPng(png, img, error)) << error;
        EXPECT_EQ(img.width, 1280);
        EXPECT_EQ(img.height, 720);
        Stats s = Measure(img);
        EXPECT_GT(s.colours, 500u) << "a picture, not a blank frame";
        EXPECT_GT(std::abs(s.topLuma - s.bottomLuma), 15.0) << "sky and ground differ";
        EXPECT_GT(s.countdownOrange, 300u) << "the countdown number is on screen";
    }
}

}  // namespace
