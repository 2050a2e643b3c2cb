// The fonts the windowed runtime needs: a missing face is named, slanted faces are optional,
// and layouts measure with the real glyphs. No display needed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Fonts.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks font loading, glyph rendering and text measuring against real DejaVu files, and skips
// when DejaVuSans.ttf is not installed in the system folder. One test fills a temporary font
// folder file by file and watches what opening it reports; the other opens the system folder
// directly and compares widths and picture sizes. Each test opens its own library, so they share
// nothing but the font path.
const fs::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// Clears whatever an earlier run left behind. Without that, copy_file would fail on an existing
// target, and the faces expected to be missing would be found.
fs::path FreshDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(FontsTest, MissingFaceIsNamedAndSlantedFacesAreOptional) {
    if (!fs::exists(kSystemFonts / "DejaVuSans.ttf")) GTEST_SKIP() << "DejaVu fonts not installed";
    fs::path dir = FreshDir("bm_fonts_test");
    std::string error;
    EXPECT_EQ(FontLibrary::Open(dir.string(), error), nullptr);
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;

    fs::copy_file(kSystemFonts / "DejaVuSans.ttf", dir / "DejaVuSans.ttf");
    error.clear();
    EXPECT_EQ(FontLibrary::Open(dir.string(), error), nullptr);
    EXPECT_NE(error.find("DejaVuSans-Bold.ttf"), std::string::npos) << error;

    // With both upright faces present the folder opens, though it holds no slanted file; italic
    // text must still give a picture.
    fs::copy_file(kSystemFonts / "DejaVuSans-Bold.ttf", dir / "DejaVuSans-Bold.ttf");
    auto fonts = FontLibrary::Open(dir.string(), error);
    ASSERT_NE(fonts, nullptr) << error;
    TextPicture italic;
    ASSERT_TRUE(fonts->Render("Slanted", "DejaVuSans", FontStyle::Italic, 24, 0, TextAlign::Left, italic));
    EXPECT_GT(italic.width, 40);
    // A font name is a family name, never a path out of the font folder.
    TextPicture escaped;
    EXPECT_TRUE(fonts->Render("x", "../../etc/passwd", FontStyle::Normal, 24, 0, TextAlign::Left, escaped));
    fs::remove_all(dir);
}

TEST(FontsTest, MetricsScaleWithTheFontSizeAndWrapBreaksLines) {
    if (!fs::exists(kSystemFonts / "DejaVuSans.ttf")) GTEST_SKIP() << "DejaVu fonts not installed";
    std::string error;
    std::shared_ptr<FontLibrary> fonts = FontLibrary::Open(kSystemFonts.string(), error);
    ASSERT_NE(fonts, nullptr) << error;
    TtfFontMetrics metrics(fonts);
    float w14 = metrics.LineWidth("Kills: 12", 14, "DejaVuSans", FontStyle::Normal);
    float w28 = metrics.LineWidth("Kills: 12", 28, "DejaVuSans", FontStyle::Normal);
    // Width grows in proportion to the size; half a pixel of slack allows for rounding.
    EXPECT_NEAR(w28, 2 * w14, 0.5f);
    EXPECT_GT(metrics.LineWidth("WWW", 20, "DejaVuSans", FontStyle::Normal),
              metrics.LineWidth("iii", 20, "DejaVuSans", FontStyle::Normal));
    EXPECT_GT(metrics.LineWidth("Bold", 20, "DejaVuSans", FontStyle::Bold),
              metrics.LineWidth("Bold", 20, "DejaVuSans", FontStyle::Normal));

    TextPicture one, wrapped;
    ASSERT_TRUE(fonts->Render("a long line of text", "DejaVuSans", FontStyle::Normal, 20, 0, TextAlign::Left, one));
    // A wrap width of 0 above keeps the text on one line, while 80 breaks it.
    ASSERT_TRUE(fonts->Render("a long line of text", "DejaVuSans", FontStyle::Normal, 20, 80, TextAlign::Left, wrapped));
    EXPECT_LE(wrapped.width, 80);
    EXPECT_GT(wrapped.height, 2 * one.height);
    TextPicture empty;
    // Empty text counts as success with a picture of zero width, not as a failure.
    EXPECT_TRUE(fonts->Render("", "DejaVuSans", FontStyle::Normal, 20, 0, TextAlign::Left, empty));
    EXPECT_EQ(empty.width, 0);
}

}  // namespace
