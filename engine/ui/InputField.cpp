/*
 * Edits the UTF-8 text held in _text. Each change goes through Set, which cuts to the character
 * limit, drops changes that alter nothing, stores the text, refreshes the visible components and
 * then notifies if asked. Typed text is filtered by Accepts on its way there, whereas SetText and
 * SetTextWithoutNotify apply only the limit. Focus is requested from EventSystem, a friend class;
 * _focused is only read here.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at s[i], advancing i; invalid bytes decode as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller must pass i < s.size(). A broken sequence stops before the byte that does not
    // fit, which the next call then reads as a new start.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: E2 82 AC has extra 2, so E2 & 0F = 2, then the loop
    // makes 0x82 and finally 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

void InputField::SetText(std::string_view t) { Set(std::string(t), true); }
void InputField::SetTextWithoutNotify(std::string_view t) { Set(std::string(t), false); }

void InputField::Set(std::string t, bool notify) {
    if (characterLimit > 0 && CodePointCount(t) > static_cast<size_t>(characterLimit)) {
        std::string cut;
        size_t i = 0;
        // Cuts by code point, not by byte, so no character is split; bytes that do not decode come
        // out as U+FFFD.
        for (int k = 0; k < characterLimit && i < t.size(); ++k) AppendUtf8(cut, NextCodePoint(t, i));
        t = std::move(cut);
    }
    if (t == _text) return;
    _text = std::move(t);
    Refresh();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (Text* tc = textComponent.get()) tc->text = _text;
    if (Graphic* ph = placeholder.get()) ph->SetEnabled(_text.empty());
}

bool InputField::Accepts(char32_t c, std::string_view current) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            if (c >= '0' && c <= '9') return true;
            if (c == '-') return current.empty();
            if (c == '.' || c == ',') return current.find_first_of(".,") == std::string_view::npos;
            return false;
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::AppendText(std::string_view utf8) {
    std::string next = _text;
    size_t count = CodePointCount(next);
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = NextCodePoint(utf8, i);
        // A full field ends the loop, while a refused character is only skipped. Accepts sees
        // next, not _text, so characters of the same batch count: "1.2.3" typed into an empty
        // decimal field becomes "1.23".
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(cp, next)) continue;
        AppendUtf8(next, cp);
        ++count;
    }
    Set(std::move(next), true);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes and no half
    // sequence stays behind.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    Set(_text.substr(0, end), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (_focused) return;
    EventSystem::SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    EventSystem::SetFocusedInputField(nullptr);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus is released only while a World is current; without one, EventSystem is not called from
    // here.
    if (_focused && World::HasCurrent()) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

}  // namespace engine
