#pragma once
// tunerPanel2: a developer panel that picks the driving-control layout. The choice is saved
// under "joystickType" and the arena reloads; outside the arenas the choice is ignored. The
// value is kept for the controls to come: the steering buttons do not read it yet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Dropdown;
}  // namespace engine

namespace moorgame {

class tunerPanel2 : public engine::Component {
public:
    static constexpr int kFirstArenaIndex = 3;

    engine::Ptr<engine::Dropdown> joystickType;
    bool jstickChanged = false;  // set while the saved value is shown, so it is not saved back

    void Start() override;
    // The drop-down's change handler.
    void changeStick();
    void RestartLevel();
};

}  // namespace moorgame
