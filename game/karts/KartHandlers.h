#pragma once
// The kart's item handler and death handler as the kart controller sees them. The held-items
// code derives its ItemHandler, and the death code its DeathHandler, from these (next to
// engine::Component), so the controller drives any kart without knowing those classes.

#include <string>

namespace moorgame {

class KartItemHandler {
public:
    virtual ~KartItemHandler() = default;

    std::string playerName;    // owner of everything the kart fires
    float boostJuice = 0.0f;   // seconds of boost fuel; the controller drains it while boosting
    float boostJuiceMax = 3.0f;

    // Whether a weapon is held (the active collectable is not None).
    virtual bool HasActiveCollectable() const { return false; }
    // Every frame while boosting, after the fuel was drained.
    virtual void UpdateBoost() {}
    // Fires the held weapon; called only when one is held and the cool-down is over.
    virtual void FireItem() {}
    // Respawn protection.
    virtual void ShieldOn() {}
};

class KartDeathHandler {
public:
    virtual ~KartDeathHandler() = default;

    std::string playerName;
    bool boosting = false;  // a boosting kart kills what it rams
};

}  // namespace moorgame
