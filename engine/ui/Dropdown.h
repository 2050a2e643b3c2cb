#pragma once
// Dropdown: a choice among text options. A tap opens the list (built on top of its canvas: one
// button per option below the dropdown and a full-screen blocker that closes it); tapping an
// option sets value and raises onValueChanged; the caption shows the chosen option.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Image;
class Text;

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Ptr<Text> captionText;
    Ptr<Image> captionImage;
    float itemHeight = 0.0f;  // canvas units; 0 uses the dropdown's own height
    UIEvent<int> onValueChanged;

    int value() const { return _value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(_list); }
    // The option buttons' objects while the list is open (for tests and the autoplay).
    const std::vector<Ptr<GameObject>>& items() const { return _items; }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnDestroy() override { Hide(); }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    int _value = 0;
    Ptr<GameObject> _list;
    std::vector<Ptr<GameObject>> _items;
};

}  // namespace engine
