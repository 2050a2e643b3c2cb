/*
 * Maps a pointer position to a fraction of the track and then to a value; every change passes
 * through Set, which moves the fill and handle before it notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    // The bounds may be given in reverse (10 to 0), so they are ordered for the clamp.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would count as a change every time, as it never equals itself; infinities of either sign
    // also become the lower bound.
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after rounding: with wholeNumbers, a drag from 3.2 to 3.4 stores 3 twice and raises
    // nothing the second time.
    bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin.x = n;
        handle->anchorMax.x = n;
    }
}

void Slider::SetFromPointer(Vector2 screenPos) {
    if (!IsInteractable()) return;
    // The fill's parent is the track; without a fill the slider's own rectangle is.
    const RectTransform* track = fillRect ? fillRect->parentRect() : nullptr;
    if (!track) track = gameObject().GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->screenRect();
    if (r.width <= 0.0f) return;
    SetNormalizedValue(Mathf::Clamp01((screenPos.x - r.x) / r.width));
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace engine
