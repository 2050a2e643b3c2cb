#pragma once
// ScrollSnap: a horizontal carousel of panels that always comes to rest centred on one panel.
// The panels are the active children of content, laid out one panelSpacing apart; a swipe
// longer than swipeThreshold moves one panel in its direction, a shorter drag settles on the
// nearest panel. onPanelChanged is raised when the carousel settles on a panel other than the
// one it last settled on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollSnap final : public Component, public IDragHandler {
public:
    Ptr<RectTransform> content;
    float panelSpacing = 0.0f;     // canvas units between panel centres; 0 uses the viewport width
    float snapSpeed = 8.0f;        // fraction of the remaining distance covered per second, times 1/e
    float swipeThreshold = 50.0f;  // canvas units
    int startingPanel = 0;
    UIEvent<int> onPanelChanged;

    int currentPanel() const { return _current; }
    int panelCount() const;
    RectTransform* Panel(int index) const;
    bool isMoving() const { return _moving; }
    bool isDragging() const { return _dragging; }

    // Moves to the panel (clamped); instant jumps without motion and without an event.
    void GoToPanel(int index, bool instant = false);
    void NextPanel() { GoToPanel(_current + 1); }
    void PreviousPanel() { GoToPanel(_current - 1); }
    // Lays the panels out again (after adding or removing panels).
    void LayoutPanels();

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    float Spacing() const;
    float TargetX(int index) const { return -index * Spacing(); }
    int _current = 0;
    int _settled = 0;
    bool _moving = false;
    bool _dragging = false;
    float _dragStartX = 0.0f;
};

}  // namespace engine
