/*
 * Checks the component that writes translated text into labels, along with upper-casing and the
 * locale codes. A component asks the native service for its key, applies its caps, prefix and
 * suffix settings, and writes the result to the first kind of label it finds on its object. A
 * static flag tells whether translations are available, and while it is off a component neither
 * calls the service nor touches its label. That flag and the registered rich-text writers are
 * shared by all components, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "sdk/services/LocalizationAutoTranslate.h"
#include "sdk/services/LocalizationHelper.h"
#include "tests/sdk/services/FakeServicesNative.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace VanteloSDK::Helpers::Localization;
using Strings = std::vector<std::string>;

// Resets the shared state both before and after each test, so neither a leftover flag nor a writer
// registered by another test can affect the result.
class LocalizationTest : public testsupport::WorldFixture {
protected:
    LocalizationTest() {
        LocalizationHelper::isLocalizationAvailable = false;
        LocalizationAutoTranslate::ResetRichTextKinds();
        native.translations = {{"title", "Arena"}, {"greet", "straße"}};
    }
    ~LocalizationTest() override {
        LocalizationHelper::isLocalizationAvailable = false;
        LocalizationAutoTranslate::ResetRichTextKinds();
    }

    // A label with its designed text and an auto-translate component for the key, built on an
    // inactive object so the settings are in place before the component first runs.
    LocalizationAutoTranslate& Label(const std::string& key, engine::Text** text = nullptr) {
        auto& object = engine::GameObject::Create("Label");
        object.SetActive(false);
        auto& label = object.AddComponent<engine::Text>();
        label.text = "designed";
        if (text) *text = &label;
        auto& translate = object.AddComponent<LocalizationAutoTranslate>();
        translate.LocalizationKey = key;
        // Activation is what lets the component run, and by now it has its key. If translations
        // are available, the label is translated here, so callers that count native calls must
        // clear the record afterwards.
        object.SetActive(true);
        return translate;
    }

    servicestest::FakeServicesNative native;
};

TEST_F(LocalizationTest, TranslatesOnlyWhileTranslationsAreAvailable) {
    engine::Text* text = nullptr;
    LocalizationAutoTranslate& translate = Label("title", &text);
    EXPECT_EQ(text->text, "designed");  // before any locale arrived
    // With the flag off the service is not even asked, which is stronger than merely leaving the
    // label alone.
    EXPECT_TRUE(native.calls.empty());

    LocalizationHelper::isLocalizationAvailable = true;
    LocalizationHelper::TranslateAllAutoTranslateComponents();
    EXPECT_EQ(text->text, "Arena");

    // Enabled later: translates on enabling.
    engine::Text* later = nullptr;
    Label("missing", &later);
    EXPECT_EQ(later->text, "missing");  // a key without a translation shows the key

    // After an error the component keeps its last text when enabled again.
    LocalizationHelper::isLocalizationAvailable = false;
    // The stored translation is changed so that a fresh lookup would show "Other". Seeing "Arena"
    // after the object is switched off and on proves that none took place.
    native.translations["title"] = "Other";
    translate.gameObject().SetActive(false);
    translate.gameObject().SetActive(true);
    EXPECT_EQ(text->text, "Arena");
}

TEST_F(LocalizationTest, EachModeSendsItsArgumentsWithTheKeyAsDefault) {
    LocalizationHelper::isLocalizationAvailable = true;
    LocalizationAutoTranslate& translate = Label("title");
    translate.TranslateArguments = {"a", "b"};
    translate.TranslateDictionary = {{"x", "1"}, {"y", "2"}};
    // Drops the call made when Label activated its object, which leaves just the calls from the
    // loop.
    native.calls.clear();
    // Both the list and the dictionary are filled throughout, yet each mode sends only its own.
    // The value 7 names no mode and makes no call, so four passes leave three records.
    for (AutoTranslateMode mode : {AutoTranslateMode::Simple, AutoTranslateMode::ArgumentsList,
                                   AutoTranslateMode::Dictionary, static_cast<AutoTranslateMode>(7)}) {
        translate.TranslateMode = mode;
        translate.TranslateTextComponent();
    }
    EXPECT_EQ(native.calls, (Strings{"getLocalization title title", "getLocalizationArgs title title [a,b]",
                                     "getLocalizationMap title title {x=1,y=2}"}));
}

TEST_F(LocalizationTest, OnlyTheTranslationIsUpperCasedAndAnUnknownModeChangesNothing) {
    LocalizationHelper::isLocalizationAvailable = true;
    engine::Text* text = nullptr;
    LocalizationAutoTranslate& translate = Label("greet", &text);
    translate.AllCaps = true;
    translate.PrefixValue = "[x] ";
    translate.SuffixValue = " !y";
    translate.TranslateTextComponent();
    // The lower-case x and y survive because caps are applied before the prefix and suffix are
    // joined on. The ß stays as it is, since upper-casing here does not expand it to two letters.
    EXPECT_EQ(text->text, "[x] STRAßE !y");
    EXPECT_EQ(translate.LocalizationValue, "[x] STRAßE !y");

    // An unknown mode must leave early. Wrapping the stored value again would give "[x] [x] STRAßE
    // !y !y".
    translate.TranslateMode = static_cast<AutoTranslateMode>(7);
    translate.TranslateTextComponent();
    EXPECT_EQ(text->text, "[x] STRAßE !y");  // no second prefix or suffix
}

TEST(LocalizationUpperCaseTest, FollowsTheLocalesRules) {
    // Turkish maps i to İ and ı to I, while English maps i to I, so the same word differs by
    // locale. Final sigma shares its capital with the ordinary one. The literals around the 0xFF
    // byte are split because a hex escape takes in every hex digit that follows, and b would count
    // as one.
    const struct {
        const char* text;
        const char* locale;
        const char* upper;
    } cases[] = {
        {"kart", "en-US", "KART"},
        {"içki", "tr-TR", "İÇKİ"},
        {"içki", "en-US", "IÇKI"},
        {"ısı", "tr-TR", "ISI"},
        {"ÿäöüé", "de-DE", "ŸÄÖÜÉ"},
        {"ąłń", "pl-PL", "ĄŁŃ"},
        {"αβς", "el-GR", "ΑΒΣ"},
        {"привет ё", "ru-RU", "ПРИВЕТ Ё"},
        {"日本 7", "ja-JP", "日本 7"},
        {"a\xFF"
         "b",
         "en-US",
         "A\xFF"
         "B"},  // a byte that is not UTF-8 stays as it is
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperForLocale(c.text, c.locale), c.upper) << c.text;
}

TEST_F(LocalizationTest, WritesToTheFirstLabelKindFoundOrNowhere) {
    LocalizationHelper::isLocalizationAvailable = true;
    std::vector<std::string> written;
    auto makeWriter = [&](const char* name) {
        // A writer returns false when the object does not carry its kind of label, judged here by
        // the object's name, and true once it has written. It refers to the local list, so it must
        // not be used after this test; the fixture's destructor removes it.
        return [&written, name](engine::GameObject& object, const std::string& text) {
            if (object.name.find(name) == std::string::npos) return false;
            written.push_back(std::string(name) + " " + text);
            return true;
        };
    };
    auto translated = [&](const std::string& objectName) -> LocalizationAutoTranslate& {
        auto& object = engine::GameObject::Create(objectName);
        auto& t = object.AddComponent<LocalizationAutoTranslate>();
        t.LocalizationKey = "title";
        // The object is active from the start, so the key is set after the component was added and
        // the translation is then asked for by hand.
        t.TranslateTextComponent();
        return t;
    };

    // No label at all: the value is computed, nothing is written.
    EXPECT_EQ(translated("Plain").LocalizationValue, "Arena");

    // Only the second rich-text kind exists: without the first, no rich-text label is tried.
    LocalizationAutoTranslate::RegisterRichTextKind(LocalizationAutoTranslate::kRichTextKindUI,
                                                    makeWriter("UI"));
    translated("UI label");
    EXPECT_TRUE(written.empty());

    LocalizationAutoTranslate::ResetRichTextKinds();
    LocalizationAutoTranslate::RegisterRichTextKind(LocalizationAutoTranslate::kRichTextKind3D,
                                                    makeWriter("3D"));
    LocalizationAutoTranslate::RegisterRichTextKind(LocalizationAutoTranslate::kRichTextKindUI,
                                                    makeWriter("UI"));
    // Both kinds are registered now. The 3D writer takes the first object and declines the second,
    // which then goes to the UI writer.
    translated("3D label");
    translated("UI label");
    EXPECT_EQ(written, (Strings{"3D Arena", "UI Arena"}));

    // A world text comes before rich-text labels.
    auto& object = engine::GameObject::Create("3D mesh");
    auto& mesh = object.AddComponent<engine::WorldText>();
    auto& t = object.AddComponent<LocalizationAutoTranslate>();
    t.LocalizationKey = "title";
    t.TranslateTextComponent();
    EXPECT_EQ(mesh.text, "Arena");
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(LocalizationTest, TranslateAllSkipsDisabledComponentsAndInactiveObjects) {
    engine::Text* on = nullptr;
    engine::Text* disabled = nullptr;
    engine::Text* hidden = nullptr;
    // All three labels are created while translations are unavailable, so they start with the
    // designed text. One then has only its component disabled and another its whole object
    // deactivated, and TranslateAll must pass over both.
    Label("title", &on);
    Label("title", &disabled).SetEnabled(false);
    Label("title", &hidden).gameObject().SetActive(false);
    LocalizationHelper::isLocalizationAvailable = true;
    LocalizationHelper::TranslateAllAutoTranslateComponents();
    EXPECT_EQ(on->text, "Arena");
    EXPECT_EQ(disabled->text, "designed");
    EXPECT_EQ(hidden->text, "designed");
}

// The codes are compared as text, character by character. A language without a region often
// repeats its own code, as in en_EN or zu_ZU, but not always: Arabic gives ar_AA. A region can
// also be numeric, as in es_419.
TEST(LocalizationLocalesTest, CodesFollowLanguageAndRegion) {
    using L = LocalizationHelper::Locales;
    const std::pair<const char*, const char*> cases[] = {
        {L::English, "en_EN"},
        {L::English_United_Kingdom, "en_GB"},
        {L::Arabic, "ar_AA"},
        {L::Arabic_UAE, "ar_AE"},
        {L::Sorbian, "sb_SB"},
        {L::Yiddish, "ji_JI"},
        {L::Norwegian_Bokmål, "nb_NB"},
        {L::Rhaeto_Romanic, "rm_RM"},
        {L::Korean_Johab, "ko_KO"},
        {L::Spanish_Uruguay, "es_UT"},
        {L::Spanish_Latin_America, "es_419"},
        {L::Swedish_Finland, "sv_FI"},
        {L::Chinese_Traditional, "zh_TW"},
        {L::Gaelic_Scotland, "gd_GD"},
        {L::Zulu, "zu_ZU"},
    };
    for (const auto& [code, expected] : cases) EXPECT_STREQ(code, expected);
}

}  // namespace
