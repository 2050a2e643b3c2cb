#pragma once
// A text object that translates itself: with a localization key set, the component fetches the
// key's text from the native side whenever it is created or enabled (and when a locale arrives),
// and writes it to the text label on its object.
//
// Design decisions
// - The label is the first found of: a UI text (engine::Text), a world text (engine::WorldText),
//   then a rich-text label of the kind registered as "RichTextLabel3D", then of the kind
//   "RichTextLabelUI". Rich-text kinds are registered at run time by name; the two names are
//   looked up once per run, and when the first kind is missing no rich-text label is tried.
// - The key itself is the default text, so a key without a translation shows the key.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace VanteloSDK::Helpers::Localization {

enum class AutoTranslateMode { Simple = 0, ArgumentsList = 1, Dictionary = 2 };

struct TranslateDictionaryEntry {
    std::string Key;
    std::string Value;
};

class LocalizationAutoTranslate : public engine::Component {
public:
    // ---- settings (set in the scene) ----
    std::string LocalizationKey;  // empty: the component does nothing
    AutoTranslateMode TranslateMode = AutoTranslateMode::Simple;
    std::vector<std::string> TranslateArguments;                // for ArgumentsList
    std::vector<TranslateDictionaryEntry> TranslateDictionary;  // for Dictionary; distinct keys
    bool AllCaps = false;
    std::string PrefixValue;
    std::string SuffixValue;
    bool isOnScreen = false;
    bool IsOnScreen() const { return isOnScreen; }

    // The last text the component produced.
    std::string LocalizationValue;

    void Awake() override { TranslateTextComponent(); }
    void OnEnable() override { TranslateTextComponent(); }

    // Fetches the translation (when translations are available and a key is set), applies the
    // case, prefix and suffix, and writes it to the object's label if it has one.
    void TranslateTextComponent();

    // ---- rich-text label kinds ----
    // Writes text to the object's label of this kind; false when the object has none.
    using RichTextWriter = std::function<bool(engine::GameObject& object, const std::string& text)>;
    static constexpr const char* kRichTextKind3D = "RichTextLabel3D";
    static constexpr const char* kRichTextKindUI = "RichTextLabelUI";
    // Makes a kind known by its type name (for the rich-text package to call at start-up).
    static void RegisterRichTextKind(const std::string& typeName, RichTextWriter writer);
    // Forgets the registered kinds and the lookup, so the next translation looks them up again.
    static void ResetRichTextKinds();

private:
    void WriteText(const std::string& text);
};

// The text upper-cased by the device locale's rules: Latin, Greek and Cyrillic letters change
// case; under Turkish and Azeri a dotted i becomes a dotted capital I.
std::string ToUpperForLocale(const std::string& text, const std::string& locale);

}  // namespace VanteloSDK::Helpers::Localization
