#pragma once
// Slider: a value between minValue and maxValue (0..1 by default) shown by a fill rectangle
// growing from the left and an optional handle. A finger sets it by pressing or dragging when it
// is interactable.

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Its anchorMax.x follows the value (anchorMin.x stays 0): it fills its parent part-way.
    Ptr<RectTransform> fillRect;
    // Its anchors' x follow the value.
    Ptr<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPos);
    float _value = 0.0f;
};

}  // namespace engine
