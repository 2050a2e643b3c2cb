#pragma once
// Text: a label. Its preferred width and height come from the installed FontMetrics, so a
// layout can size itself to the text (the kill feed, the rank rows).

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class Text final : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";  // a font name the renderer knows
    int fontSize = 14;                // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;  // <b>, <i>, <color=...>, <size=...> tags are markup
    float lineSpacing = 1.0f;

    // Width of the longest line and height of all lines, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    GraphicKind kind() const override { return GraphicKind::Text; }

    // The text without rich-text tags (what is measured and, markup aside, drawn).
    static std::string StripRichText(std::string_view text);

    // Process-wide metrics; never null (ApproximateFontMetrics until the renderer sets its own).
    static const FontMetrics& fontMetrics();
    static void SetFontMetrics(std::shared_ptr<FontMetrics> metrics);
};

}  // namespace engine
