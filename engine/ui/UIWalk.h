#pragma once
// The one top-down walk of a canvas that drawing and raycasts share (engine/ui internal).
// It computes every element's frame, the canvas-group products, the clip rectangle and the
// summed rotation on the way down, in draw order, without allocating.

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

struct UIWalkState {
    UIFrame frame;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    float rotation = 0.0f;
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Calls visit(graphic, state) for each enabled graphic on an active object, in draw order.
template <typename Visit>
void WalkUI(GameObject& obj, const UIWalkState& parent, bool isRoot, const Canvas& canvas, Visit& visit) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    UIWalkState s = parent;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    bool mask = false;
    // RectTransform is final, so an exact type check finds it; the rest comes from its cache.
    for (const auto& c : obj.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) {
            rt = static_cast<RectTransform*>(c.get());
            break;
        }
    }
    if (rt) {
        const UIParts& parts = rt->parts();
        graphic = parts.graphic.get();
        group = parts.group.get();
        if (const RectMask* m = parts.mask.get()) mask = m->enabled();
    } else {
        for (const auto& c : obj.components()) {
            Component* comp = c.get();
            if (auto* g = dynamic_cast<Graphic*>(comp)) {
                if (!graphic) graphic = g;
            } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
                if (!group) group = cg;
            } else if (dynamic_cast<RectMask*>(comp)) {
                mask = comp->enabled();
            }
        }
    }
    if (isRoot) {
        s.frame = canvas.rootFrame();
    } else if (rt) {
        s.frame = RectTransform::ChildFrame(parent.frame, *rt, obj.transform().localScale());
    }
    if (group && group->enabled()) {
        if (group->ignoreParentGroups) {
            s.alpha = group->alpha;
            s.interactable = group->interactable;
            s.blocksRaycasts = group->blocksRaycasts;
        } else {
            s.alpha *= group->alpha;
            s.interactable = s.interactable && group->interactable;
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
        }
    }
    Quaternion q = obj.transform().localRotation();
    if (!isRoot && (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f)) {
        float z = q.eulerAngles().z;
        s.rotation += z > 180.0f ? z - 360.0f : z;
    }
    if (mask) {
        Rect r = s.frame.screenRect();
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
    }
    if (graphic && graphic->enabled()) visit(*graphic, s);
    const auto& kids = obj.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) WalkUI(kids[i]->gameObject(), s, false, canvas, visit);
}

}  // namespace engine::detail
