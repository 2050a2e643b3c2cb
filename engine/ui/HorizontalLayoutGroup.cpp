/*
 * Measures and places the children of horizontal and vertical layout groups. A group's Rebuild
 * adds up its content size, may fit its own rectangle to it, then moves a cursor along the
 * children, writing their anchors, sizeDelta and anchoredPosition. Child sizes can come from
 * LayoutUtility, which asks nested enabled groups in turn, so measuring recurses down the tree
 * while placing touches direct children only. LayoutRebuilder runs the groups of a subtree from
 * the bottom up.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Measuring and placing both go through this filter, so the space reserved and the space used
// count the same children. Inactive objects, those waiting for destruction and those without a
// RectTransform take no slot and no spacing.
template <typename F>
void ForEachLaidOutChild(const Component& group, F&& f) {
    for (Transform* t : group.transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf() || o.destroyPending()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) f(*rt);
    }
}

}  // namespace

float HorizontalLayoutGroup::preferredWidth() const {
    float w = padding.left + padding.right;
    int n = 0;
    ForEachLaidOutChild(*this, [&](RectTransform& child) {
        w += childControlWidth ? LayoutUtility::GetPreferredWidth(child) : child.size().x;
        ++n;
    });
    // Gaps lie only between children; without the guard an empty group would lose one spacing.
    // Padding 10 + 10, three children of 50 and spacing 5 give 20 + 150 + 10 = 180.
    if (n > 1) w += spacing * static_cast<float>(n - 1);
    return w;
}

void HorizontalLayoutGroup::Rebuild() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float preferred = preferredWidth();
    // The fit must come before size() is read, since the alignment below works from the fitted
    // size.
    if (fitWidthToContent) rt->SetSizeWithCurrentAnchors(true, preferred);
    Vector2 size = rt->size();
    int column = static_cast<int>(childAlignment) % 3;
    int row = static_cast<int>(childAlignment) / 3;  // 0 upper, 1 middle, 2 lower
    float innerWidth = size.x - padding.left - padding.right;
    float contentWidth = preferred - padding.left - padding.right;
    float innerHeight = size.y - padding.top - padding.bottom;
    float x = padding.left;
    // With 200 inside and 180 of content, centred content starts 10 further in. Content wider than
    // the group makes the shift negative and spills over both sides.
    if (column == 1) x += (innerWidth - contentWidth) * 0.5f;
    if (column == 2) x += innerWidth - contentWidth;
    float anchorY = row == 0 ? 1.0f : (row == 1 ? 0.5f : 0.0f);

    ForEachLaidOutChild(*this, [&](RectTransform& child) {
        float w = childControlWidth ? LayoutUtility::GetPreferredWidth(child) : child.size().x;
        float h = childControlHeight ? innerHeight : child.size().y;
        // With both anchors on one point the parent's size drops out, so sizeDelta is the child's
        // actual size.
        child.anchorMin = {0.0f, anchorY};
        child.anchorMax = {0.0f, anchorY};
        child.sizeDelta = {w, h};
        float y = 0.0f;
        // anchoredPosition places the pivot, not an edge: top padding 8, height 40 and pivot.y 0.5
        // give -8 - 20 = -28 from the top.
        if (row == 0) y = -padding.top - (1.0f - child.pivot.y) * h;
        if (row == 1) y = (padding.bottom - padding.top) * 0.5f + (child.pivot.y - 0.5f) * h;
        if (row == 2) y = padding.bottom + child.pivot.y * h;
        child.anchoredPosition = {x + child.pivot.x * w, y};
        x += w + spacing;
    });
}

float VerticalLayoutGroup::preferredHeight() const {
    float h = padding.top + padding.bottom;
    int n = 0;
    ForEachLaidOutChild(*this, [&](RectTransform& child) {
        h += childControlHeight ? LayoutUtility::GetPreferredHeight(child) : child.size().y;
        ++n;
    });
    if (n > 1) h += spacing * static_cast<float>(n - 1);
    return h;
}

float VerticalLayoutGroup::preferredWidth() const {
    float widest = 0.0f;
    ForEachLaidOutChild(*this, [&](RectTransform& child) {
        widest = std::max(widest, LayoutUtility::GetPreferredWidth(child));
    });
    return padding.left + padding.right + widest;
}

void VerticalLayoutGroup::Rebuild() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float preferred = preferredHeight();
    if (fitHeightToContent) rt->SetSizeWithCurrentAnchors(false, preferred);
    Vector2 size = rt->size();
    int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(childAlignment) / 3;     // 0 upper, 1 middle, 2 lower
    float innerWidth = size.x - padding.left - padding.right;
    float innerHeight = size.y - padding.top - padding.bottom;
    float contentHeight = preferred - padding.top - padding.bottom;
    // Distance from the top edge to the first row's top.
    float y = padding.top;
    if (row == 1) y += (innerHeight - contentHeight) * 0.5f;
    if (row == 2) y += innerHeight - contentHeight;
    float anchorX = column == 0 ? 0.0f : (column == 1 ? 0.5f : 1.0f);

    ForEachLaidOutChild(*this, [&](RectTransform& child) {
        float h = childControlHeight ? LayoutUtility::GetPreferredHeight(child) : child.size().y;
        float w = childControlWidth ? innerWidth : child.size().x;
        child.anchorMin = {anchorX, 1.0f};
        child.anchorMax = {anchorX, 1.0f};
        child.sizeDelta = {w, h};
        float x = 0.0f;
        if (column == 0) x = padding.left + child.pivot.x * w;
        // Only uneven padding moves the centre: left 30 and right 10 shift it by 10. The pivot
        // term is zero for a pivot of 0.5.
        if (column == 1) x = (padding.left - padding.right) * 0.5f + (child.pivot.x - 0.5f) * w;
        if (column == 2) x = -padding.right - (1.0f - child.pivot.x) * w;
        // The cursor y grows downwards from the top edge while canvas y points up, hence the minus
        // signs: y 20, height 40 and pivot.y 0.5 give -40.
        child.anchoredPosition = {x, -y - (1.0f - child.pivot.y) * h};
        y += h + spacing;
    });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (Transform* t : root.transform().children()) {
        // A child without a RectTransform ends the descent, so groups below it are not reached.
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
    }
    if (auto* g = root.gameObject().GetComponent<HorizontalLayoutGroup>(); g && g->enabled()) g->Rebuild();
    if (auto* g = root.gameObject().GetComponent<VerticalLayoutGroup>(); g && g->enabled()) g->Rebuild();
}

float LayoutUtility::GetPreferredWidth(const RectTransform& rt) {
    const GameObject& o = rt.gameObject();
    if (auto* g = o.GetComponent<HorizontalLayoutGroup>(); g && g->enabled()) return g->preferredWidth();
    if (auto* g = o.GetComponent<VerticalLayoutGroup>(); g && g->enabled()) return g->preferredWidth();
    if (auto* t = o.GetComponent<Text>(); t && t->enabled()) return t->preferredWidth();
    if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->sprite) {
        return static_cast<float>(img->sprite->width);
    }
    return rt.size().x;
}

}  // namespace engine

namespace engine {

float LayoutUtility::GetPreferredHeight(const RectTransform& rt) {
    const GameObject& o = rt.gameObject();
    if (auto* g = o.GetComponent<VerticalLayoutGroup>(); g && g->enabled()) return g->preferredHeight();
    if (auto* t = o.GetComponent<Text>(); t && t->enabled()) return t->preferredHeight();
    // An image without a sprite has no size of its own and falls through to the current height.
    if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->sprite) {
        return static_cast<float>(img->sprite->height);
    }
    return rt.size().y;
}

}  // namespace engine
