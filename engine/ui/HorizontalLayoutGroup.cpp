#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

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
    if (n > 1) w += spacing * static_cast<float>(n - 1);
    return w;
}

void HorizontalLayoutGroup::Rebuild() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float preferred = preferredWidth();
    if (fitWidthToContent) rt->SetSizeWithCurrentAnchors(true, preferred);
    Vector2 size = rt->size();
    int column = static_cast<int>(childAlignment) % 3;
    int row = static_cast<int>(childAlignment) / 3;  // 0 upper, 1 middle, 2 lower
    float innerWidth = size.x - padding.left - padding.right;
    float contentWidth = preferred - padding.left - padding.right;
    float innerHeight = size.y - padding.top - padding.bottom;
    float x = padding.left;
    if (column == 1) x += (innerWidth - contentWidth) * 0.5f;
    if (column == 2) x += innerWidth - contentWidth;
    float anchorY = row == 0 ? 1.0f : (row == 1 ? 0.5f : 0.0f);

    ForEachLaidOutChild(*this, [&](RectTransform& child) {
        float w = childControlWidth ? LayoutUtility::GetPreferredWidth(child) : child.size().x;
        float h = childControlHeight ? innerHeight : child.size().y;
        child.anchorMin = {0.0f, anchorY};
        child.anchorMax = {0.0f, anchorY};
        child.sizeDelta = {w, h};
        float y = 0.0f;
        if (row == 0) y = -padding.top - (1.0f - child.pivot.y) * h;
        if (row == 1) y = (padding.bottom - padding.top) * 0.5f + (child.pivot.y - 0.5f) * h;
        if (row == 2) y = padding.bottom + child.pivot.y * h;
        child.anchoredPosition = {x + child.pivot.x * w, y};
        x += w + spacing;
    });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (Transform* t : root.transform().children()) {
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
    }
    if (auto* g = root.gameObject().GetComponent<HorizontalLayoutGroup>(); g && g->enabled()) g->Rebuild();
}

float LayoutUtility::GetPreferredWidth(const RectTransform& rt) {
    const GameObject& o = rt.gameObject();
    if (auto* g = o.GetComponent<HorizontalLayoutGroup>(); g && g->enabled()) return g->preferredWidth();
    if (auto* t = o.GetComponent<Text>(); t && t->enabled()) return t->preferredWidth();
    if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->sprite) {
        return static_cast<float>(img->sprite->width);
    }
    return rt.size().x;
}

}  // namespace engine
