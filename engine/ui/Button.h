#pragma once
// Button: raises onClick when tapped, and onPointerDown / onPointerUp for press-and-hold
// controls (the steering buttons). Nothing is raised while it is not interactable.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // Switched off while held: the hold ends with onPointerUp, so a control cannot stick down.
    void OnDisable() override;
};

}  // namespace engine
