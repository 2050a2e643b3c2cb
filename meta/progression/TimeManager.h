#pragma once
// Energy regeneration. At start-up it credits the energy earned while the app was closed,
// measured from the stored date of the last energy gain, in whole steps; while the app runs it
// counts one step per point and publishes the minutes and seconds left for the menu.
// Scene-surviving.
//
// Design decisions:
// - The last gain's date is stored as the device locale's general date-and-time text, the form
//   devices already hold, and parsed back in the same locale.
// - A clock set back before the stored date gains nothing: the offline clock restarts from now
//   rather than taking energy away.
// - A stored date that cannot be read (say, written under another locale) counts as now: a
//   warning is logged and a fresh date stored, so the player loses at most one offline stretch.
// - The running countdown restarts from its configured value at every launch; offline time is
//   credited only in whole steps and the rest is dropped.

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace moorgame {

class TimeManager : public engine::Component {
public:
    static TimeManager* Instance() { return _instance.get(); }

    static constexpr float kDefaultEnergyStepSeconds = 300.0f;

    // Whole minutes and whole seconds left until the next point.
    static inline engine::Event<float, float> displayEnergy;

    float energyTimeValue = kDefaultEnergyStepSeconds;  // seconds left until the next point
    float energyStepSeconds = kDefaultEnergyStepSeconds;  // seconds per point, running and offline
    bool energyMax = false;  // energy is full: the countdown stands still

    void Awake() override;
    void Start() override;
    void Update() override;

    // Credits the energy earned since the last gain (run once at start-up).
    void CheckGainedEnergy();
    // One countdown step of the frame time.
    void EnergyCountdown();

    static void SetLastEnergyDate(engine::DateTime time);
    // The stored date; when none is stored (or it cannot be read), now, which is then stored.
    static engine::DateTime GetLastEnergyDate();
    // Now minus the stored date (negative when the clock was set back).
    static std::chrono::milliseconds GetTimePassed();

private:
    static inline engine::Ptr<TimeManager> _instance;
};

}  // namespace moorgame
