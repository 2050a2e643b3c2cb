/*
 * Turns a canvas into a draw list and keeps it known to the event system while it is enabled. The
 * scale factor feeds the root frame, which gives the canvas its size in canvas units and its
 * origin in pixels. For drawing, the shared UI walk hands each graphic and its inherited state to
 * a collector, which works out the final colour and drops what cannot be seen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIWalk.h"

namespace engine {

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const DeviceInfo& d = Platform::device();
    return scaler->ComputeScaleFactor(static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight));
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

UIFrame Canvas::rootFrame() const {
    const DeviceInfo& d = Platform::device();
    float sf = scaleFactor();
    if (sf <= 0.0f) sf = 1.0f;
    Vector2 screen{static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
    UIFrame f;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    f.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // A 1920x1080 screen at scale 1.5 gives 1280x720 canvas units, while origin below stays in
    // pixels.
    f.size = screen / sf;
    f.scale = {sf, sf};
    f.origin = Vector2::Scale(f.pivot, screen);
    return f;
}

void Canvas::CollectDrawList(std::vector<UIDrawItem>& out) const {
    struct Collector {
        std::vector<UIDrawItem>& out;
        int order;
        void operator()(Graphic& g, const detail::UIWalkState& s) {
            if (s.alpha <= 0.0f) return;
            Color tint = Color::white();
            if (Selectable* sel = g.tintSource()) tint = sel->CurrentTint(s.interactable);
            UIDrawItem item;
            item.graphic = &g;
            item.kind = g.kind();
            item.screenRect = s.frame.screenRect();
            item.pivot = s.frame.origin;
            item.rotation = s.rotation;
            item.scale = s.frame.scale;
            item.color = g.color * tint;
            item.color.a *= s.alpha;
            item.clip = s.clip;
            item.clipped = s.clipped;
            item.sortingOrder = order;
            // The earlier test covers only inherited alpha; the graphic's own colour or its tint
            // can bring the product to zero too.
            if (item.color.a <= 0.0f) return;
            out.push_back(item);
        }
    };
    if (!isActiveAndEnabled()) return;
    Collector c{out, sortingOrder};
    bool root = isRootCanvas();
    detail::UIWalkState start;
    // A nested canvas is laid out inside its parent's rectangle, so its walk has to start from
    // that frame.
    if (!root) {
        if (const auto* rt = gameObject().GetComponent<RectTransform>()) start.frame = rt->parentFrame();
    }
    detail::WalkUI(gameObject(), start, root, *this, c);
}

void Canvas::OnEnable() { World::Current().System<EventSystem>().Register(*this); }

void Canvas::OnDisable() {
    // GetSystem can return null, and then there is no registration to remove.
    if (auto* es = World::Current().GetSystem<EventSystem>()) es->Unregister(*this);
}

}  // namespace engine
