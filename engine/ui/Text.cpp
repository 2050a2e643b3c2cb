/*
 * Measures labels for layout with process-wide font metrics: width from the widest line after
 * markup is stripped, height from the newline count.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// A function-local static is built on first use, so static initialisers elsewhere can already
// measure text.
std::shared_ptr<FontMetrics>& Metrics() {
    static std::shared_ptr<FontMetrics> m = std::make_shared<ApproximateFontMetrics>();
    return m;
}

// Takes the name up to '=' or a space, after one leading slash: "/color" and "color=red" both give
// "color". Matching is case-sensitive.
bool IsTagName(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    size_t end = tag.find_first_of("= ");
    std::string_view name = tag.substr(0, end);
    for (std::string_view known :
         {"b", "i", "u", "s", "color", "size", "material", "quad", "sprite", "font"}) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

std::string Text::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // Unknown tags and a '<' with no closing '>' stay in the text, copied one character at
            // a time: "a < b" keeps all five characters.
            if (close != std::string_view::npos && IsTagName(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

float Text::preferredWidth() const {
    const FontMetrics& m = fontMetrics();
    std::string plain = richText ? StripRichText(text) : text;
    std::string_view rest = plain;
    float widest = 0.0f;
    while (true) {
        size_t nl = rest.find('\n');
        widest =
            std::max(widest, m.LineWidth(rest.substr(0, nl), static_cast<float>(fontSize), font, fontStyle));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return widest;
}

// Three lines of height 20 at lineSpacing 1.5 give 90; empty text still counts as one line.
float Text::preferredHeight() const {
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return lines * fontMetrics().LineHeight(static_cast<float>(fontSize), font) * lineSpacing;
}

const FontMetrics& Text::fontMetrics() { return *Metrics(); }

void Text::SetFontMetrics(std::shared_ptr<FontMetrics> metrics) {
    Metrics() = metrics ? std::move(metrics) : std::make_shared<ApproximateFontMetrics>();
}

}  // namespace engine
