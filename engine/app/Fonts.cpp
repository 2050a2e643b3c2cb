/*
 * Opens font faces on demand, keeps them open, and uses them to draw text into RGBA pictures and
 * to measure lines for layouts. Drawing and measuring both go through Font, which falls back to
 * DejaVuSans when a face is absent and caches the result by family, style and pixel size. The
 * metrics class measures at one fixed size and scales the answer, so layouts at many font sizes
 * share a few cached faces.
 */
#include "engine/app/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMeasureSize = 64;  // pixels; layouts scale the measure to their font size

const char* StyleSuffix(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return "-Bold";
        case FontStyle::Italic: return "-Oblique";
        case FontStyle::BoldAndItalic: return "-BoldOblique";
        case FontStyle::Normal: break;
    }
    return "";
}

// Font names are plain family names ("DejaVuSans"); anything with a path in it is refused so a
// name from data can never reach outside the font folder.
bool SafeName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::Open(const std::string& fontDir, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    // The slanted faces are optional (they come in a separate font package): without them,
    // italic text is drawn upright.
    for (FontStyle s : {FontStyle::Normal, FontStyle::Bold}) {
        std::filesystem::path p = std::filesystem::path(fontDir) / (std::string("DejaVuSans") + StyleSuffix(s) + ".ttf");
        if (!std::filesystem::exists(p)) {
            error = "font file missing: " + p.string() + " (install the DejaVu fonts)";
            return nullptr;
        }
    }
    return std::unique_ptr<FontLibrary>(new FontLibrary(fontDir));
}

FontLibrary::~FontLibrary() {
    // A face that failed to open is cached as null, so null entries are skipped.
    for (auto& [key, f] : _fonts) {
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
    }
}

// Clamps the size to 4..512, settles family and style, then looks in the cache before opening a
// file. The library owns the returned face and closes it in its destructor, so callers must not
// close it or keep it longer.
void* FontLibrary::Font(std::string_view font, FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    std::string family(font);
    auto pathFor = [&](const std::string& fam) {
        return (std::filesystem::path(_dir) / (fam + StyleSuffix(style) + ".ttf")).string();
    };
    if (!SafeName(family) || !std::filesystem::exists(pathFor(family))) {
        // Warns at most once per library, and says nothing when DejaVuSans merely lacks a slanted
        // face.
        if (!_warnedUnknown && (family != "DejaVuSans" || style == FontStyle::Normal || style == FontStyle::Bold)) {
            Log::Warning("font " + family + " not found, using DejaVuSans");
            _warnedUnknown = true;
        }
        family = "DejaVuSans";
        if (!std::filesystem::exists(pathFor(family))) {
            // Only the slant is dropped: BoldAndItalic becomes Bold and Italic becomes Normal.
            // This happens before the key is made, so the substitute shares its cache entry with
            // upright text.
            style = style == FontStyle::BoldAndItalic ? FontStyle::Bold : style == FontStyle::Italic ? FontStyle::Normal : style;
        }
    }
    auto key = std::make_tuple(family, static_cast<int>(style), pixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(pathFor(family).c_str(), pixelSize);
    if (!f) Log::Error("cannot open font " + pathFor(family) + ": " + TTF_GetError());
    // Null is stored too, so a broken file is tried and logged once for each size, not on every
    // draw.
    _fonts[key] = f;
    return f;
}

bool FontLibrary::Render(std::string_view text, std::string_view font, FontStyle style, int pixelSize, int wrapWidth,
                         TextAlign align, TextPicture& out) {
    out = {};
    if (text.empty()) return true;
    auto* f = static_cast<TTF_Font*>(Font(font, style, pixelSize));
    if (!f) return false;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    std::string s(text);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surf) return false;
    // On little-endian machines ABGR8888 lies in memory as the bytes R, G, B, A, the order the
    // texture upload expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // Rows are copied one at a time because SDL may pad them: pitch is the distance between
        // rows in bytes and can exceed width * 4.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(src, src + static_cast<size_t>(out.width) * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

float FontLibrary::LineWidthPixels(std::string_view line, std::string_view font, FontStyle style, int pixelSize) {
    auto* f = static_cast<TTF_Font*>(Font(font, style, pixelSize));
    if (!f || line.empty()) return 0.0f;
    int w = 0, h = 0;
    std::string s(line);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float FontLibrary::LineSkipPixels(std::string_view font, int pixelSize) {
    auto* f = static_cast<TTF_Font*>(Font(font, FontStyle::Normal, pixelSize));
    // Without a face the spacing is estimated, so layouts still get a height: size 64 gives 73.6.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : pixelSize * 1.15f;
}

float TtfFontMetrics::LineWidth(std::string_view line, float fontSize, std::string_view font, FontStyle style) const {
    return _fonts->LineWidthPixels(line, font, style, kMeasureSize) * fontSize / kMeasureSize;
}

float TtfFontMetrics::LineHeight(float fontSize, std::string_view font) const {
    return _fonts->LineSkipPixels(font, kMeasureSize) * fontSize / kMeasureSize;
}

}  // namespace engine
