#pragma once
// Engine-private: the DejaVu fonts through SDL2_ttf, text measurement for layouts and text
// pictures for the renderer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/ui/FontMetrics.h"

namespace engine {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // white glyphs with alpha coverage, rows from the top
};

class FontLibrary {
public:
    // Checks that the regular and bold faces are in fontDir; null with a message naming the
    // missing file otherwise.
    static std::unique_ptr<FontLibrary> Open(const std::string& fontDir, std::string& error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Renders UTF-8 text at pixelSize; lines break at '\n' and, when wrapWidth > 0, at that
    // many pixels. Empty text gives an empty picture.
    bool Render(std::string_view text, std::string_view font, FontStyle style, int pixelSize, int wrapWidth,
                TextAlign align, TextPicture& out);
    float LineWidthPixels(std::string_view line, std::string_view font, FontStyle style, int pixelSize);
    float LineSkipPixels(std::string_view font, int pixelSize);

private:
    explicit FontLibrary(std::string dir) : _dir(std::move(dir)) {}
    void* Font(std::string_view font, FontStyle style, int pixelSize);  // TTF_Font*
    std::string _dir;
    std::map<std::tuple<std::string, int, int>, void*> _fonts;
    bool _warnedUnknown = false;
};

// Layout metrics from the real fonts (installed for the windowed runtime).
class TtfFontMetrics final : public FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts) : _fonts(std::move(fonts)) {}
    float LineWidth(std::string_view line, float fontSize, std::string_view font, FontStyle style) const override;
    float LineHeight(float fontSize, std::string_view font) const override;

private:
    std::shared_ptr<FontLibrary> _fonts;
};

}  // namespace engine
