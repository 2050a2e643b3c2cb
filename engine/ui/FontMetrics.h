#pragma once
// Font metrics: how wide a line of text is, so layouts can size to their text. Headless runs use
// ApproximateFontMetrics; the renderer installs metrics from the real fonts at start-up
// (Text::SetFontMetrics).

#include <string_view>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width in canvas units of one line (no line breaks, rich-text tags already removed).
    virtual float LineWidth(std::string_view line, float fontSize, std::string_view font,
                            FontStyle style) const = 0;
    // Distance between two baselines in canvas units.
    virtual float LineHeight(float fontSize, std::string_view font) const = 0;
};

// Every character is 0.55 em wide (spaces 0.3 em); lines are 1.15 em apart.
class ApproximateFontMetrics final : public FontMetrics {
public:
    float LineWidth(std::string_view line, float fontSize, std::string_view font,
                    FontStyle style) const override;
    float LineHeight(float fontSize, std::string_view font) const override;
};

}  // namespace engine
