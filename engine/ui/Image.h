#pragma once
// Image: shows a sprite (or a plain colour without one), optionally filled part-way
// (horizontal, vertical or radial fill, for gauges and timers).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sizes the rectangle to the sprite's pixels (anchors collapse to anchorMin); nothing
    // without a sprite.
    void SetNativeSize();

    GraphicKind kind() const override { return GraphicKind::Image; }

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
