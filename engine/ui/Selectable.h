#pragma once
// Selectable: the base of the widgets a finger works (Button, Slider, InputField, Dropdown).
// A widget reacts only while it is interactable: its own flag and every CanvasGroup above it.
// It tints its target graphic (the Graphic on its object unless set) for the renderer: normal,
// pressed or disabled colour.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // The tint for the target graphic, given whether the groups above allow interaction.
    Color CurrentTint(bool groupsInteractable) const;

    void Awake() override;
    void OnDisable() override { _pressed = false; }

protected:
    bool _pressed = false;

private:
    Ptr<Graphic> _targetGraphic;
};

}  // namespace engine
