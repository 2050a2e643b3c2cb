#pragma once
// RectTransform: where a UI element sits inside its parent's rectangle.
//
// Design decisions:
// - Screen space is in pixels with the origin at the LOWER LEFT of the screen and y up, the same
//   frame as DeviceInfo::safeArea. Platform input that arrives with a top-left origin is flipped
//   once, where it enters the engine (EventSystem callers).
// - Layout is in canvas units: the root canvas is the whole screen divided by its scale factor
//   (CanvasScaler), so a 1280x720 reference layout fits any screen. One canvas unit is
//   Canvas::scaleFactor() screen pixels.
// - A RectTransform sits beside the object's Transform. The Transform's local scale (x, y) scales
//   the element and its children about its pivot, and its z rotation turns the drawing (hit
//   tests ignore rotation); the Transform's position is not used for UI objects: the
//   RectTransform places them, and its SetLocalPosition / SetPosition helpers are what tweens of
//   UI positions write.
// - Rectangles are computed on demand from the parent chain, so nothing needs marking dirty; the
//   draw and raycast walks compute them top-down in one pass (UIFrame).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

namespace detail {
// The UI components beside a RectTransform, looked up once and kept until the object's
// component list changes, so the per-frame walks do no type lookups.
struct UIParts {
    Ptr<Graphic> graphic;
    Ptr<CanvasGroup> group;
    Ptr<RectMask> mask;
    size_t count = ~size_t{0};  // size of the component list when looked up
    ObjectId last;              // id of its last component then (additions go at the end)
};
}  // namespace detail

// Maps an element's local space (canvas units, origin at its pivot) to screen pixels:
// screen = origin + scale * local.
struct UIFrame {
    Vector2 origin;       // the pivot, in screen pixels
    Vector2 scale{1, 1};  // screen pixels per local unit
    Vector2 size;         // the rectangle's size in local units
    Vector2 pivot{0.5f, 0.5f};

    // The element's rectangle in screen pixels (lower-left corner and size).
    Rect screenRect() const;
    // The rectangle relative to the pivot, in local units.
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    Vector2 LocalToScreen(Vector2 local) const { return origin + Vector2::Scale(scale, local); }
    Vector2 ScreenToLocal(Vector2 screen) const;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  // fraction of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};    // fraction of this rectangle
    Vector2 anchoredPosition{};   // pivot offset from the anchor reference point, canvas units
    Vector2 sizeDelta{100, 100};  // size minus the anchors' span, canvas units

    // ----- Computed values ---------------------------------------------------------------------
    // The rectangle relative to the pivot, in canvas units (x, y is the lower-left corner).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The rectangle in screen pixels, lower-left origin (scale included, rotation not).
    Rect screenRect() const;
    // Local-to-screen mapping of this element.
    UIFrame frame() const;
    // The frame of a child given its parent's frame (what the top-down walks use).
    static UIFrame ChildFrame(const UIFrame& parent, const RectTransform& child, Vector3 childLocalScale);
    // The frame of the space this element is laid out in: its parent's, or the screen.
    UIFrame parentFrame() const;

    // ----- Helpers -----------------------------------------------------------------------------
    // The pivot's position in the parent's local space (the parent's pivot is 0, 0).
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 p);
    // The pivot's position in screen pixels.
    Vector2 position() const { return frame().origin; }
    void SetPosition(Vector2 screenPoint);
    // Width or height in canvas units, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Fill the parent: anchors 0..1, no offsets.
    void Stretch();
    // The canvas this element is drawn on (the nearest Canvas up the hierarchy), or null.
    Canvas* canvas() const;
    // The parent's RectTransform, or null at a root.
    RectTransform* parentRect() const;
    bool Contains(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }

    // The first Graphic, CanvasGroup and RectMask on this object (engine/ui internal).
    const detail::UIParts& parts() const;

private:
    mutable detail::UIParts _parts;
};

}  // namespace engine
