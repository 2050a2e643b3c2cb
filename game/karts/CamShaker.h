#pragma once
// CamShaker: shakes the follow camera with an impulse along the main camera's view. Kept for
// scene controls; no game code shakes the camera yet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ImpulseSource;
}  // namespace engine

namespace moorgame {

class CamShaker : public engine::Component {
public:
    void Awake() override;
    // Logs "shake started" and emits one impulse.
    void StartShake();
    void StopShake() {}

private:
    engine::Ptr<engine::ImpulseSource> _impulseSource;
};

}  // namespace moorgame
