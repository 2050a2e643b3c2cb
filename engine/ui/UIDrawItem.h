#pragma once
// One visible graphic as the draw walk reports it to the renderer.

#include "engine/core/Math.h"

namespace engine {

class Graphic;

enum class GraphicKind { Image, Text, Other };

struct UIDrawItem {
    const Graphic* graphic = nullptr;  // Image or Text by kind; valid during the frame
    GraphicKind kind = GraphicKind::Other;
    Rect screenRect;        // screen pixels, lower-left origin, scale applied, rotation not
    Vector2 pivot;          // screen pixels; the drawing turns about this point
    float rotation = 0.0f;  // degrees, counter-clockwise, summed up the hierarchy
    Vector2 scale{1, 1};    // screen pixels per canvas unit for this element (text sizes)
    Color color;            // graphic colour x selectable tint; alpha x canvas-group alpha
    Rect clip;              // draw only inside this rectangle when clipped
    bool clipped = false;
    int sortingOrder = 0;  // of the canvas
};

}  // namespace engine
