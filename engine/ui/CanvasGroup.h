#pragma once
// CanvasGroup: fades and gates a whole subtree. Alpha multiplies down the hierarchy, and a
// subtree is interactable (or blocks raycasts) only when every group above it allows it, unless a
// group sets ignoreParentGroups, which starts the product afresh at that group.
//
// A group that blocks raycasts catches touches on its graphics even when it is not interactable
// (or fully transparent), so nothing below it gets them; one that does not block lets touches
// pass through its graphics to what lies below.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a);

    // The products down to (and including) the object, over every group above it.
    static float EffectiveAlpha(const GameObject& obj);
    static bool EffectiveInteractable(const GameObject& obj);
    static bool EffectiveBlocksRaycasts(const GameObject& obj);
};

}  // namespace engine
