#pragma once
// InputField: an editable line of text. A tap focuses it (EventSystem then sends typed text
// here); textComponent shows the text and placeholder shows while it is empty.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // code points; 0 is no limit
    Ptr<Text> textComponent;
    Ptr<Graphic> placeholder;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the text changes (the limit applies).
    void SetText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    bool isFocused() const { return _focused; }

    void ActivateInputField();
    void DeactivateInputField();
    // Appends typed text, dropping characters the content type does not accept.
    void AppendText(std::string_view utf8);
    void Backspace();

    void Start() override { Refresh(); }
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    friend class EventSystem;
    void Set(std::string t, bool notify);
    void Refresh();
    bool Accepts(char32_t c, std::string_view current) const;
    std::string _text;
    bool _focused = false;
};

}  // namespace engine
