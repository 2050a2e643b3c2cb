#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // A press that was taken is always released, so a held control cannot stick.
    if (!_pressed) return;
    _pressed = false;
    onPointerUp.Invoke();
}

void Button::OnDisable() {
    const bool wasPressed = _pressed;
    Selectable::OnDisable();
    // Not while the object is being destroyed: its listeners may be going with it.
    if (wasPressed && !gameObject().destroyPending()) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
