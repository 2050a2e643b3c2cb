#pragma once
// VerticalLayoutGroup: places its active children top to bottom with spacing and padding (a
// list of rows). Like the horizontal group it lays out only when Rebuild runs: at start, and
// through LayoutRebuilder::ForceRebuildLayoutImmediate after rows were added or changed.

#include "engine/core/Component.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {

class VerticalLayoutGroup final : public Component {
public:
    float spacing = 0.0f;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    bool childControlHeight = true;  // children take their preferred heights
    bool childControlWidth = false;  // children take the group's inner width
    // Sets the group's own height to its preferred height (a content-size fitter).
    bool fitHeightToContent = false;

    // Padding plus every active child's preferred height plus the spacing between them.
    float preferredHeight() const;
    // Padding plus the widest active child's preferred width.
    float preferredWidth() const;
    void Rebuild();

    void Start() override { Rebuild(); }
};

}  // namespace engine
