/*
 * Hands out energy over time by two routes that both end in EnergyManager::AddEnergy. Start
 * credits whole steps since the stored date, and Update runs a countdown that grants one point
 * whenever it runs out. The date lives in the device store and the countdown only in memory.
 */
#include "meta/progression/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "meta/progression/EnergyManager.h"
#include "meta/progression/SurvivingInstance.h"

namespace moorgame {
namespace {

using engine::DateTime;
using engine::Log;
using engine::Platform;
using engine::Prefs;

constexpr std::string_view kLastEnergyDate = "LastEnergyDate";

const std::string& Locale() { return Platform::device().locale; }

std::string Text(const DateTime& t) { return t.ToGeneralString(Locale()); }

}  // namespace

void TimeManager::Awake() { ClaimInstance(_instance, *this); }

void TimeManager::Start() {
    if (Instance() != this) return;  // a copy on its way out
    CheckGainedEnergy();
}

void TimeManager::Update() {
    if (Instance() != this) return;
    EnergyCountdown();
}

void TimeManager::SetLastEnergyDate(DateTime time) { Prefs::SetString(kLastEnergyDate, Text(time)); }

// Reading can also write: the first call stores the current time, which starts the offline clock.
DateTime TimeManager::GetLastEnergyDate() {
    const DateTime now = Platform::clock().Now();
    if (!Prefs::HasKey(kLastEnergyDate)) {
        Log::Info("Returning DateTime.Now: " + Text(now));
        SetLastEnergyDate(now);
        return now;
    }
    const std::string stored = Prefs::GetString(kLastEnergyDate, "");
    if (auto parsed = DateTime::ParseGeneral(stored, Locale())) return *parsed;
    Log::Warning("Stored energy date \"" + stored + "\" cannot be read in locale " + Locale() + "; counting from now");
    SetLastEnergyDate(now);
    return now;
}

std::chrono::milliseconds TimeManager::GetTimePassed() {
    const DateTime last = GetLastEnergyDate();
    return std::chrono::milliseconds(Platform::clock().Now().unixMilliseconds() - last.unixMilliseconds());
}

void TimeManager::CheckGainedEnergy() {
    // The date is fetched before the clock is read; in the other order, a date stored just now
    // could look later than the current time.
    const DateTime last = GetLastEnergyDate();
    auto elapsed = std::chrono::milliseconds(Platform::clock().Now().unixMilliseconds() - last.unixMilliseconds());
    // Remembered before elapsed is reset to 0, because the full-energy case below still needs it.
    const bool clockSetBack = elapsed.count() < 0;
    if (clockSetBack) {
        Log::Warning("The device clock is behind the last energy date; no energy gained, counting from now");
        elapsed = std::chrono::milliseconds(0);
    }
    // Seconds are cut off before the division: 12 min 50 s counts as 12 minutes, and 720 / 300 =
    // 2.4 gives 2 points.
    const int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
    // A step of zero or less falls back to the default, which keeps the division below valid.
    const double step = energyStepSeconds > 0.0f ? energyStepSeconds : kDefaultEnergyStepSeconds;
    const auto gained = static_cast<int64_t>(std::floor(static_cast<double>(minutes) * 60.0 / step));
    Log::Info("Last date of Energy Refill: " + Text(last));
    Log::Info("Total minutes passed: " + std::to_string(minutes) + " / Gained Energy: " + std::to_string(gained));

    EnergyManager* energy = EnergyManager::Instance();
    if (!energy) return;
    if (energy->energy < energy->maxEnergy) {
        // Even a gain of 0 restarts the offline clock, dropping the partial step.
        energy->AddEnergy(static_cast<int>(std::min<int64_t>(gained, std::numeric_limits<int32_t>::max())), true);
    } else if (clockSetBack) {
        // At full energy AddEnergy is not called, so a date ahead of the clock is replaced here;
        // left alone, it would look like a set-back clock again at the next check.
        SetLastEnergyDate(Platform::clock().Now());
    }
}

void TimeManager::EnergyCountdown() {
    if (energyMax) return;  // full: the remaining time stands still
    float t;
    // The point is granted on the frame after the time runs out: 0.01 s left minus a 0.016 s frame
    // stores -0.006, and the next call adds the point and restarts the full step. The overshoot is
    // not carried over.
    if (energyTimeValue > 0.0f) {
        t = energyTimeValue - engine::Time::deltaTime();
    } else {
        energyTimeValue = 0.0f;
        if (EnergyManager* energy = EnergyManager::Instance()) energy->AddEnergy(1, true);
        t = energyStepSeconds;
    }
    energyTimeValue = t;
    // The last frame of a step can overshoot below zero; the display shows 00:00 then.
    const float shown = std::max(t, 0.0f);
    // 125.7 seconds left is published as 2 and 5.
    displayEnergy.Raise(std::floor(shown / 60.0f), std::floor(std::fmod(shown, 60.0f)));
}

}  // namespace moorgame
