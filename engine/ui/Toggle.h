#pragma once
// Toggle: an on/off switch. A tap flips it while it is interactable; graphic (a check mark or a
// knob) is shown only while it is on.

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Ptr<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override { Refresh(); }
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void Refresh();
    bool _isOn = true;
};

}  // namespace engine
