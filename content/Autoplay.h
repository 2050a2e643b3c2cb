#pragma once
// The headless autoplay driver: while it is on, the arena's kart drives at full throttle around
// a circle inside the arena (the layout's autoplay circle, clear of the sea and the void),
// through the same SetInputs the player's controls use. The player's own input component is
// switched off while it drives, so the two never fight over the kart.

#include <optional>
#include <vector>

#include "content/ArenaLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}
namespace moorgame {
class KartController;
}

namespace content {

class AutoplayDriver final : public engine::Component {
public:
    float lookAhead = 8.0f;        // metres along the circle to the point steered at
    float fullLockAngle = 35.0f;   // degrees off the target that give full steering

    void Awake() override;
    void Update() override;

private:
    void Rescan();

    engine::Subscription _sceneLoaded;
    bool _rescan = true;
    std::optional<AutoplayCircle> _circle;
    engine::Ptr<moorgame::KartController> _kart;
};

// Turns the autoplay on in the world (after the first scene is loaded, or before: the driver
// survives scene loads and picks up the kart of each arena scene).
void EnableAutoplay(engine::World& world);

}  // namespace content
