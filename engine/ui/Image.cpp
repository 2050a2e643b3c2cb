/*
 * Clamps an image's fill and sizes its rectangle to the sprite, collapsing the anchors so
 * sizeDelta alone sets the size.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->size();
}

}  // namespace engine
