#pragma once
// AudioListener: the ears of the scene, usually on the camera. The most recently enabled one is
// used; without one, sounds are heard from the world origin facing +Z.

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
