/*
 * Turns a component's localization key into finished label text. TranslateTextComponent asks the
 * current native services for the text, upper-cases it if asked, adds prefix and suffix, keeps the
 * result in LocalizationValue and hands it to WriteText, which picks the label to fill. Rich-text
 * writers come from one registry shared by the whole process, so they must be registered before
 * the first translation that reaches the lookup. TranslateAllAutoTranslateComponents runs the same
 * path for the enabled components of the current world.
 */
#include "sdk/services/LocalizationAutoTranslate.h"

#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "sdk/services/LocalizationHelper.h"
#include "sdk/services/ServicesNative.h"

namespace VanteloSDK::Helpers::Localization {

namespace {

// first and second are copies taken from registered at the lookup, so registering a kind again
// later does not change the writer in use.
struct RichTextKinds {
    std::map<std::string, LocalizationAutoTranslate::RichTextWriter> registered;
    bool lookedUp = false;
    LocalizationAutoTranslate::RichTextWriter first;
    LocalizationAutoTranslate::RichTextWriter second;
};

RichTextKinds& Kinds() {
    static RichTextKinds kinds;
    return kinds;
}

void LookUpKinds() {
    RichTextKinds& kinds = Kinds();
    if (kinds.lookedUp) return;
    // Set even when nothing is found: a kind registered after this point is ignored until
    // ResetRichTextKinds.
    kinds.lookedUp = true;
    auto find = [&](const char* name) -> LocalizationAutoTranslate::RichTextWriter {
        auto it = kinds.registered.find(name);
        return it == kinds.registered.end() ? nullptr : it->second;
    };
    kinds.first = find(LocalizationAutoTranslate::kRichTextKind3D);
    kinds.second = find(LocalizationAutoTranslate::kRichTextKindUI);
}

// ---- UTF-8 upper-casing ----

bool Decode(const std::string& s, size_t& i, char32_t& cp) {
    // The lead byte tells how many continuation bytes follow, and each of those adds six bits: C3
    // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F, extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F, extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07, extra = 3;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text fails here, before s[i + k] could read past it.
    if (extra > 0 && i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // i moves only on success, so after a failure the caller still stands on the bad byte.
    i += extra + 1;
    return true;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Upper(char32_t c, bool turkic) {
    // Tested before the a-z range, which would turn a Turkish i into a capital without its dot.
    if (c == U'i') return turkic ? U'\u0130' : U'I';
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c == 0xB5) return 0x039C;                                // micro sign
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // Latin-1 letters
    if (c == 0xFF) return 0x0178;
    if (c == 0x0131) return U'I';  // dotless i
    // In these ranges a capital is even and its small letter is the next odd code: 0x0101 gives
    // 0x0100.
    if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) {
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Here the parity is the other way round: 0x013A gives 0x0139.
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return (c % 2 == 0) ? c - 1 : c;
    // Ahead of the Greek range, where subtracting 0x20 would give 0x03A2, which is no letter.
    if (c == 0x03C2) return 0x03A3;                   // final sigma
    if (c >= 0x03B1 && c <= 0x03C9) return c - 0x20;  // Greek
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;  // Cyrillic
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    return c;
}

}  // namespace

std::string ToUpperForLocale(const std::string& text, const std::string& locale) {
    // Only the language part counts: "tr_TR" and "tr-TR" both give "tr". Without a separator the
    // whole string is kept.
    const std::string language = locale.substr(0, locale.find_first_of("-_"));
    const bool turkic = language == "tr" || language == "az";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const size_t start = i;
        if (!Decode(text, i, cp)) {  // not UTF-8: the byte is kept as it is
            out += text[start];
            i = start + 1;
            continue;
        }
        Encode(Upper(cp, turkic), out);
    }
    return out;
}

void LocalizationAutoTranslate::RegisterRichTextKind(const std::string& typeName, RichTextWriter writer) {
    Kinds().registered[typeName] = std::move(writer);
}

void LocalizationAutoTranslate::ResetRichTextKinds() { Kinds() = RichTextKinds{}; }

void LocalizationAutoTranslate::TranslateTextComponent() {
    if (!LocalizationHelper::isLocalizationAvailable || LocalizationKey.empty()) return;
    ServicesNative* native = ServicesNative::Current();
    if (!native) return;

    std::optional<std::string> answer;
    switch (TranslateMode) {
        case AutoTranslateMode::Simple:
            answer = native->GetLocalization(LocalizationKey, LocalizationKey);
            break;
        case AutoTranslateMode::ArgumentsList:
            answer = native->GetLocalization(LocalizationKey, LocalizationKey, TranslateArguments);
            break;
        case AutoTranslateMode::Dictionary: {
            std::map<std::string, std::string> args;
            // emplace keeps the first entry if a key is repeated.
            for (const auto& entry : TranslateDictionary) args.emplace(entry.Key, entry.Value);
            answer = native->GetLocalization(LocalizationKey, LocalizationKey, args);
            break;
        }
        default:
            break;
    }
    // An unknown mode, or a null answer, keeps the previous text as it is (composing it again
    // would put a second prefix and suffix around it).
    if (!answer) return;

    std::string text = *answer;
    // Case changes before the prefix and suffix go on, so those keep their own: "play" with the
    // prefix "Go: " gives "Go: PLAY".
    if (AllCaps) text = ToUpperForLocale(text, engine::Platform::device().locale);
    if (!PrefixValue.empty()) text = PrefixValue + text;
    if (!SuffixValue.empty()) text += SuffixValue;
    LocalizationValue = text;
    WriteText(text);
}

void LocalizationAutoTranslate::WriteText(const std::string& text) {
    engine::GameObject& object = gameObject();
    if (auto* label = object.GetComponent<engine::Text>()) {
        label->text = text;
        return;
    }
    if (auto* mesh = object.GetComponent<engine::WorldText>()) {
        mesh->text = text;
        return;
    }
    LookUpKinds();
    const RichTextKinds& kinds = Kinds();
    if (!kinds.first) return;
    // false means the object has no label of the first kind, so the second is tried.
    if (kinds.first(object, text)) return;
    if (kinds.second) kinds.second(object, text);
}

void LocalizationHelper::TranslateAllAutoTranslateComponents() {
    if (!engine::World::HasCurrent()) return;
    // The list is taken first: a translation may enable or create other objects.
    for (LocalizationAutoTranslate* component : engine::FindObjectsOfType<LocalizationAutoTranslate>()) {
        // A disabled component is skipped; its OnEnable translates it once it is switched on.
        if (component->enabled()) component->TranslateTextComponent();
    }
}

}  // namespace VanteloSDK::Helpers::Localization
