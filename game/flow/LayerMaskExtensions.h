#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

class LayerMaskExtensions {
public:
    // True when the object's layer is in the mask (a LayerMask converts to its bits).
    static bool ContainsGameObjectsLayer(uint32_t layerMask, const engine::GameObject& gameObject) {
        // Layers wrap at 32, negative ones too, so every layer names a bit.
        const int layer = ((gameObject.layer % 32) + 32) % 32;
        const uint32_t bit = 1u << layer;
        return (layerMask | bit) == layerMask;
    }
};
