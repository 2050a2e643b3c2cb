/*
 * Flips on a click and shows the graphic only while on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    bool changed = on != _isOn;
    _isOn = on;
    // Runs even when nothing changed, and before the event, so listeners find the graphic already
    // up to date.
    Refresh();
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::Refresh() {
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace engine
