#pragma once
// HorizontalLayoutGroup: places its active children left to right with spacing and padding.
// Layout happens when Rebuild runs (at start, and whenever game code asks through
// LayoutRebuilder::ForceRebuildLayoutImmediate after changing texts), never behind the scenes,
// so a tween can read the new preferred width in the same call.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup final : public Component {
public:
    float spacing = 0.0f;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::MiddleLeft;
    bool childControlWidth = true;    // children take their preferred widths
    bool childControlHeight = false;  // children take the group's inner height
    // Sets the group's own width to its preferred width (a content-size fitter).
    bool fitWidthToContent = false;

    // Padding plus every active child's preferred width plus the spacing between them.
    float preferredWidth() const;
    void Rebuild();

    void Start() override { Rebuild(); }
};

class LayoutRebuilder {
public:
    // Rebuilds every layout group in the subtree, innermost first, so outer groups measure the
    // inner groups' new sizes.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

class LayoutUtility {
public:
    // A layout group's preferred width, else a text's, else an image's sprite width, else the
    // current width.
    static float GetPreferredWidth(const RectTransform& rt);
    // The same for heights (a text's height from its lines).
    static float GetPreferredHeight(const RectTransform& rt);
};

}  // namespace engine
