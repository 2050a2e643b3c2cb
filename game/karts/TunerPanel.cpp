/*
 * Lets a tester read and change the kart's driving values in text fields, using a number formatter
 * and parser that follow the device locale. Opening copies the kart's values into the panel and
 * writes them as text; applying parses the text back and hands the result to setTunerValues. The
 * private value fields carry the old numbers between the two clicks, so a field that fails to
 * parse falls back on them. Both clicks share the _delay guard, and applying needs an open before
 * it.
 */
#include "game/karts/TunerPanel.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "game/karts/PlayerKartController.h"

namespace moorgame {

// ----- [SECTION] device-culture numbers ---------------------------------------------------------

namespace {

constexpr std::string_view kNbsp = "\xC2\xA0";         // U+00A0
constexpr std::string_view kNarrowNbsp = "\xE2\x80\xAF";  // U+202F

bool OneOf(std::string_view code, std::initializer_list<std::string_view> list) {
    for (std::string_view c : list) {
        if (c == code) return true;
    }
    return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the group separator at text[i], or 0. A culture that groups with a no-break space
// also takes a plain or a narrow one, since that is what people type.
size_t GroupSeparatorAt(std::string_view text, size_t i, const NumberFormat& f) {
    std::string_view rest = text.substr(i);
    if (!f.groupSeparator.empty() && rest.starts_with(f.groupSeparator)) return f.groupSeparator.size();
    // The result counts UTF-8 bytes, not characters, so the caller can add it to its index: 1 for
    // a plain space, 3 for the narrow one.
    if (f.groupSeparator == kNbsp) {
        if (rest.starts_with(' ')) return 1;
        if (rest.starts_with(kNarrowNbsp)) return kNarrowNbsp.size();
    }
    return 0;
}

}  // namespace

NumberFormat NumberFormat::ForLocale(std::string_view locale) {
    std::string_view language = locale.substr(0, locale.find_first_of("-_"));
    NumberFormat f;
    // Regions that write numbers unlike the rest of their language.
    if (OneOf(locale, {"de-CH", "de-LI", "it-CH"})) {
        // Has to be settled before the language lists below, where "de" and "it" would give a
        // decimal comma.
        f.groupSeparator = "'";
        return f;
    }
    // These keep the defaults, a decimal point and a grouping comma, though "es" is in the list
    // below.
    if (OneOf(locale, {"es-MX", "es-US", "es-419"})) return f;
    if (OneOf(language, {"de", "es", "it", "nl", "pt", "da", "el", "id", "tr", "vi", "ro", "hr", "sl", "sr", "bs",
                         "is", "ca", "gl", "az"})) {
        f.decimalSeparator = ',';
        f.groupSeparator = ".";
    } else if (OneOf(language, {"fr", "ru", "pl", "cs", "sk", "fi", "sv", "nb", "nn", "no", "uk", "bg", "hu", "lt",
                                "lv", "et", "be", "kk", "ky", "mn", "sq", "af", "hy", "ka", "uz", "eu", "mk"})) {
        f.decimalSeparator = ',';
        f.groupSeparator = std::string(kNbsp);
    }
    return f;
}

std::string FormatCultureNumber(float value, std::string_view locale) {
    char buf[64];
    // Fixed notation avoids an exponent, which ParseCultureNumber rejects. 64 bytes hold any
    // finite float written this way; the largest takes 39 digits.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buf, end);
    const char sep = NumberFormat::ForLocale(locale).decimalSeparator;
    for (char& c : text) {
        if (c == '.') c = sep;
    }
    return text;
}

std::optional<float> ParseCultureNumber(std::string_view text, std::string_view locale) {
    const NumberFormat f = NumberFormat::ForLocale(locale);
    // Trimming comes first: in a culture that groups with spaces, a trailing space would otherwise
    // count as a separator with no group after it.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);

    std::string plain;  // the number in the invariant form from_chars reads
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus sign is dropped because from_chars does not accept one.
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    // Integer digits; after a group separator every group holds exactly three digits.
    int digits = 0, groupDigits = 0;
    bool grouped = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            plain.push_back(text[i++]);
            ++digits;
            ++groupDigits;
            continue;
        }
        size_t sepLen = text[i] == f.decimalSeparator ? 0 : GroupSeparatorAt(text, i, f);
        if (sepLen == 0) break;
        // A separator needs one to three digits before it, and exactly three once a group has
        // started: "1,250" passes, while ",250" and "1250,500" fail here.
        if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3)) return std::nullopt;
        grouped = true;
        groupDigits = 0;
        i += sepLen;
    }
    // The last group has no separator after it, so it is checked here: "12,50" in en-US ends with
    // two digits and is refused.
    if (grouped && groupDigits != 3) return std::nullopt;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == f.decimalSeparator) {
        plain.push_back('.');
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            plain.push_back(text[i++]);
            ++fractionDigits;
        }
    }
    // Leftover characters, such as letters or a second decimal separator, refuse the whole text.
    // One digit on either side is enough: "5." and ".5" are numbers, "." is not.
    if (i != text.size() || digits + fractionDigits == 0) return std::nullopt;

    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// ----- [SECTION] the panel ---------------------------------------------------------------------

void tunerPanel::Awake() { _playerKartController = engine::FindObjectOfType<PlayerKartController>(); }

void tunerPanel::FixedUpdate() { _delay -= engine::Time::deltaTime(); }

PlayerKartController* tunerPanel::Kart() {
    // Searches again while no kart is held, so one created after Awake is still found.
    if (!_playerKartController) _playerKartController = engine::FindObjectOfType<PlayerKartController>();
    return _playerKartController.get();
}

void tunerPanel::WriteField(const engine::Ptr<engine::InputField>& field, float value) {
    if (field) field->SetText(FormatCultureNumber(value, engine::Platform::device().locale));
}

float tunerPanel::ReadField(const engine::Ptr<engine::InputField>& field, float old) {
    if (!field) return old;
    std::optional<float> parsed = ParseCultureNumber(field->text(), engine::Platform::device().locale);
    if (!parsed) return old;
    _outFloat = *parsed;
    // "0" and "-3" parse but are not above 0, so the old value stays.
    return _outFloat > 0.0f ? _outFloat : old;
}

void tunerPanel::openClick() {
    if (_delay > 0.0f) return;
    _delay = _maxDelay;
    if (PlayerKartController* kart = Kart()) {
        _turnRadius = kart->getSteering();
        _maximumSpeed = kart->getTopSpeed();
        _acceleration = kart->getAcceleration();
    } else {
        // Without a kart the last values stay, which on a first opening are zeros; applyClick
        // tests for them.
        engine::Log::Warning("tunerPanel: no player kart to read");
    }
    WriteField(turnRadius, _turnRadius);
    WriteField(maximumSpeed, _maximumSpeed);
    WriteField(maximumReverse, _maxiumumReverse);
    WriteField(acceleration, _acceleration);
    for (auto& obj : objToHide) {
        if (obj) obj->SetActive(false);
    }
    // Remembers whether the fire button was showing, so that applying brings it back only in that
    // case.
    fireEnabled = fireObject && fireObject->activeSelf();
    if (fireEnabled) fireObject->SetActive(false);
    if (panel) panel->SetActive(true);
    panelOut = true;
    if (openButton) openButton->SetActive(false);
}

void tunerPanel::applyClick() {
    // Only an open panel has values to apply: the fields of a closed one were never filled.
    if (!panelOut || _delay > 0.0f) return;
    _delay = _maxDelay;
    for (auto& obj : objToHide) {
        if (obj) obj->SetActive(true);
    }
    if (fireEnabled && fireObject) fireObject->SetActive(true);
    if (panel) panel->SetActive(false);
    panelOut = false;
    if (openButton) openButton->SetActive(true);

    _turnRadius = ReadField(turnRadius, _turnRadius);
    _maximumSpeed = ReadField(maximumSpeed, _maximumSpeed);
    _maxiumumReverse = ReadField(maximumReverse, _maxiumumReverse);
    _acceleration = ReadField(acceleration, _acceleration);
    // Floatiness has no field in the panel; the kart's current value is handed back to it
    // unchanged.
    PlayerKartController* kart = Kart();
    if (!kart) {
        engine::Log::Warning("tunerPanel: no player kart to tune");
    } else if (_turnRadius > 0.0f && _maximumSpeed > 0.0f && _acceleration > 0.0f) {
        // Zeros here mean the panel opened before the kart existed: nothing was read to keep.
        kart->setTunerValues(_turnRadius, _maximumSpeed, _acceleration, kart->getFloatiness());
    }
    // Happens with or without a kart, so an apply that tuned nothing also uses up the panel.
    if (openButton) engine::Destroy(openButton.get());
}

void tunerPanel::restartClick() { engine::SceneManager::LoadScene(1); }

}  // namespace moorgame
