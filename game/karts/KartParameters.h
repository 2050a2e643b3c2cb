#pragma once
// KartParameters: the tuning asset shared by the karts of one kind, kept as content data
// (content/data/karts/<kind>.json) and loaded through the resource registry as
// "Karts/<kind>".

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace moorgame {

struct KartParameters {
    float kartLife = 0.0f;           // not read by the controller
    float kartlifeMax = 0.0f;        // not read by the controller
    float topSpeed = 0.0f;           // base top speed (drive acceleration, m/s²)
    float topSpeedMax = 0.0f;        // cap on the upgraded top speed
    float steering = 0.0f;           // steering value at full input
    float acceleration = 0.0f;       // rate of the speed smoothing, per second
    float gravity = 0.0f;            // base ground gravity, m/s²
    float gravityMax = 0.0f;         // cap on the upgraded ground gravity
    float gravityMultiplier = 0.0f;  // air gravity, m/s added every physics step
    float gravityShiftDelay = 0.0f;  // seconds after landing that air gravity still applies
    float minJumpDistance = 0.0f;    // ground-test radius while airborne, metres
    float maxJumpDistance = 0.0f;    // ground-test radius while grounded, metres
    engine::Vector3 deltaPos;        // sphere centre minus kart object position
    float floatiness = 0.0f;         // rate of the steering smoothing, per second
    float turnMultiplier = 0.0f;     // smoothed steering to heading turn rate, per second

    // Reads every field from JSON text; on a fault, nullopt and error names the field.
    static std::optional<KartParameters> Parse(std::string_view json, std::string& error);
    // Reads content/data/karts/<kind>.json; on a fault, nullopt and error names the file and
    // the field.
    static std::optional<KartParameters> LoadKind(std::string_view kind, std::string& error);
    // The shared asset of a kind through the resource registry ("Karts/<kind>"), loaded once;
    // null (with the error logged) when its file is missing or malformed.
    static std::shared_ptr<const KartParameters> Get(std::string_view kind);
};

}  // namespace moorgame
