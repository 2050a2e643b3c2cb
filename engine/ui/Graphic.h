#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has a colour and can be a
// raycast target: touches find the topmost raycast-target graphic under the finger, then the
// first handler up from its object (see EventSystem.h).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class RectTransform;
class Selectable;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;

    virtual GraphicKind kind() const { return GraphicKind::Other; }
    // Whether a touch at screenPoint (already inside the rectangle) hits this graphic.
    virtual bool HitTest(Vector2 /*screenPoint*/) const { return true; }

    // The selectable whose state tints this graphic (its target graphic), or null.
    Selectable* tintSource() const { return _tintSource.get(); }

private:
    friend class Selectable;
    Ptr<Selectable> _tintSource;
};

}  // namespace engine
