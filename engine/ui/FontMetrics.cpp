/*
 * Estimates text size from character counts alone, ignoring font and style.
 */
#include "engine/ui/FontMetrics.h"

namespace engine {

float ApproximateFontMetrics::LineWidth(std::string_view line, float fontSize, std::string_view,
                                        FontStyle) const {
    float em = 0.0f;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte: same character
        // "Ab c" at size 20 is 3 * 0.55 + 0.3 = 1.95 em, so 39 wide.
        em += c == ' ' ? 0.3f : 0.55f;
    }
    return em * fontSize;
}

float ApproximateFontMetrics::LineHeight(float fontSize, std::string_view) const { return 1.15f * fontSize; }

}  // namespace engine
