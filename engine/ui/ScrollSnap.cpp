/*
 * Slides content sideways between evenly spaced panels. GoToPanel picks _current and either jumps
 * there or sets _moving, after which Update eases content towards it and reports the arrival. A
 * drag stops the easing and moves content directly until its end picks the next panel. _settled
 * remembers the last panel arrived at, so easing back to it raises no event.
 */
#include "engine/ui/ScrollSnap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int ScrollSnap::panelCount() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    int n = 0;
    for (Transform* t : c->transform().children()) n += t->gameObject().activeSelf() ? 1 : 0;
    return n;
}

RectTransform* ScrollSnap::Panel(int index) const {
    RectTransform* c = content.get();
    if (!c || index < 0) return nullptr;
    int n = 0;
    for (Transform* t : c->transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        // Counts the same active children as panelCount, so an index shifts when an earlier panel
        // is switched off. The result is also null if that panel has no RectTransform.
        if (n++ == index) return t->gameObject().GetComponent<RectTransform>();
    }
    return nullptr;
}

float ScrollSnap::Spacing() const {
    if (panelSpacing > 0.0f) return panelSpacing;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    float w = rt ? rt->size().x : 0.0f;
    // Must not be zero, because OnEndDrag divides by it.
    return w > 0.0f ? w : 1.0f;
}

void ScrollSnap::LayoutPanels() {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchorMin = c->anchorMax = c->pivot = {0.5f, 0.5f};
    float spacing = Spacing();
    for (int i = 0; i < panelCount(); ++i) {
        RectTransform* p = Panel(i);
        if (!p) continue;
        p->anchorMin = p->anchorMax = {0.5f, 0.5f};
        p->anchoredPosition.x = static_cast<float>(i) * spacing;
    }
}

void ScrollSnap::Start() {
    LayoutPanels();
    GoToPanel(startingPanel, true);
}

void ScrollSnap::GoToPanel(int index, bool instant) {
    int n = panelCount();
    if (n == 0 || !content) return;
    _current = Mathf::Clamp(index, 0, n - 1);
    if (instant) {
        content->anchoredPosition.x = TargetX(_current);
        _moving = false;
        _settled = _current;
        return;
    }
    _moving = true;
}

void ScrollSnap::Update() {
    if (!_moving || _dragging) return;
    RectTransform* c = content.get();
    if (!c) {
        _moving = false;
        return;
    }
    float target = TargetX(_current);
    float x = c->anchoredPosition.x;
    // Covers a share of the remaining distance: speed 10 at 0.02 s moves a fifth of it, and the
    // clamp keeps a long frame from overshooting. Easing alone would only creep closer, hence the
    // jump within half a unit.
    x += (target - x) * Mathf::Clamp01(snapSpeed * Time::deltaTime());
    if (std::fabs(target - x) < 0.5f) {
        x = target;
        _moving = false;
    }
    c->anchoredPosition.x = x;
    if (!_moving && _settled != _current) {
        _settled = _current;
        onPanelChanged.Invoke(_current);
    }
}

void ScrollSnap::OnBeginDrag(const PointerEventData&) {
    if (!content) return;
    _dragging = true;
    _moving = false;
    _dragStartX = content->anchoredPosition.x;
}

void ScrollSnap::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!_dragging || !c) return;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // Pointer movement is in pixels, content in canvas units: at 2 pixels per unit, 30 pixels move
    // it 15 units.
    float unitsPerPixel = rt ? 1.0f / std::max(1e-6f, std::fabs(rt->frame().scale.x)) : 1.0f;
    c->anchoredPosition.x += e.delta.x * unitsPerPixel;
}

void ScrollSnap::OnEndDrag(const PointerEventData&) {
    RectTransform* c = content.get();
    if (!_dragging || !c) return;
    _dragging = false;
    float moved = c->anchoredPosition.x - _dragStartX;
    // Nearest panel by position: x -640 with spacing 400 gives 1.6, so 2. A swipe past the
    // threshold overrides this, counting from _current, and GoToPanel clamps the result at both
    // ends.
    int target = static_cast<int>(std::lround(-c->anchoredPosition.x / Spacing()));
    // A swipe to the left brings the next panel in.
    if (moved <= -swipeThreshold) target = _current + 1;
    if (moved >= swipeThreshold) target = _current - 1;
    GoToPanel(target);
}

}  // namespace engine
