/*
 * Turns anchors, pivot and sizeDelta into rectangles. frame() recurses through parentFrame() up to
 * a root canvas or, with no parent rectangle, the screen, and ChildFrame applies one level on the
 * way back down. AnchorPoint holds the anchor arithmetic shared by reading and by the position
 * setters, which solve the same equation for anchoredPosition. parts() stands apart: it is a cache
 * of neighbouring components, checked on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// A scale of zero gives 0 instead of infinity or NaN, which SetPosition would otherwise store in
// anchoredPosition.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }

UIFrame ScreenFrame() {
    const DeviceInfo& d = Platform::device();
    UIFrame f;
    f.origin = {0, 0};
    f.scale = {1, 1};
    f.size = {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
    f.pivot = {0, 0};
    return f;
}

// The anchor reference point of a child in its parent's local space (where anchoredPosition
// counts from), and the child's size.
void AnchorPoint(const UIFrame& parent, const RectTransform& child, Vector2& ref, Vector2& size) {
    Vector2 pmin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    Vector2 aMin = pmin + Vector2::Scale(child.anchorMin, parent.size);
    Vector2 aMax = pmin + Vector2::Scale(child.anchorMax, parent.size);
    // For a 200 wide parent with pivot 0.5, anchors 0..1 and sizeDelta -20, the anchors lie at
    // -100 and 100, so the child is 180 wide; with pivot 0.5 its ref is 0.
    size = (aMax - aMin) + child.sizeDelta;
    ref = aMin + Vector2::Scale(aMax - aMin, child.pivot);
}

}  // namespace

Rect UIFrame::screenRect() const {
    float w = scale.x * size.x;
    float h = scale.y * size.y;
    float x = origin.x - scale.x * pivot.x * size.x;
    float y = origin.y - scale.y * pivot.y * size.y;
    // A negative scale mirrors the element; the corner moves so that the size stays positive: x
    // 100, w -50 becomes x 50, w 50.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

Vector2 UIFrame::ScreenToLocal(Vector2 screen) const {
    return {SafeDiv(screen.x - origin.x, scale.x), SafeDiv(screen.y - origin.y, scale.y)};
}

UIFrame RectTransform::ChildFrame(const UIFrame& parent, const RectTransform& child,
                                  Vector3 childLocalScale) {
    Vector2 ref, size;
    AnchorPoint(parent, child, ref, size);
    UIFrame f;
    // The origin uses the parent's scale only. The child's own scale enters f.scale, which is why
    // it scales about its pivot.
    f.origin = parent.LocalToScreen(ref + child.anchoredPosition);
    f.scale = Vector2::Scale(parent.scale, {childLocalScale.x, childLocalScale.y});
    f.size = size;
    f.pivot = child.pivot;
    return f;
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (auto* rt = p->gameObject().GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

UIFrame RectTransform::parentFrame() const {
    if (RectTransform* p = parentRect()) return p->frame();
    return ScreenFrame();
}

UIFrame RectTransform::frame() const {
    // A nested canvas that is not a root is laid out like any other child.
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
    return ChildFrame(parentFrame(), *this, transform().localScale());
}

Rect RectTransform::rect() const { return frame().localRect(); }

Rect RectTransform::screenRect() const { return frame().screenRect(); }

Vector2 RectTransform::localPosition() const {
    Vector2 ref, size;
    AnchorPoint(parentFrame(), *this, ref, size);
    return ref + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 p) {
    Vector2 ref, size;
    AnchorPoint(parentFrame(), *this, ref, size);
    anchoredPosition = p - ref;
}

void RectTransform::SetPosition(Vector2 screenPoint) {
    UIFrame pf = parentFrame();
    Vector2 ref, size;
    AnchorPoint(pf, *this, ref, size);
    anchoredPosition = pf.ScreenToLocal(screenPoint) - ref;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float value) {
    Vector2 parentSize = parentFrame().size;
    if (horizontal) {
        // sizeDelta is what the anchors' span does not cover: anchors 0.25 to 0.75 in a 400 wide
        // parent span 200, so a width of 300 needs 100.
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * parentSize.x;
    } else {
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * parentSize.y;
    }
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

const detail::UIParts& RectTransform::parts() const {
    const auto& comps = gameObject().components();
    const ObjectId last = comps.empty() ? ObjectId{} : comps.back()->id();
    // A cached part that died also means the list changed (a destroy and an add in one frame
    // keep the count).
    const bool stale = _parts.count != comps.size() || !(_parts.last == last) ||
                       (_parts.graphic.id().generation != 0 && !_parts.graphic) ||
                       (_parts.group.id().generation != 0 && !_parts.group) ||
                       (_parts.mask.id().generation != 0 && !_parts.mask);
    // The initial count matches no real list, so the first call gets past here. A non-zero
    // generation with an empty handle marks a part that was found and has since died, while a part
    // that was not found does not force a new scan.
    if (!stale) return _parts;
    _parts = {};
    for (const auto& c : comps) {
        if (!_parts.graphic) {
            if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                _parts.graphic = g;
                continue;
            }
        }
        if (!_parts.group) {
            if (auto* cg = dynamic_cast<CanvasGroup*>(c.get())) {
                _parts.group = cg;
                continue;
            }
        }
        if (!_parts.mask) {
            if (auto* m = dynamic_cast<RectMask*>(c.get())) _parts.mask = m;
        }
    }
    _parts.count = comps.size();
    _parts.last = last;
    return _parts;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
