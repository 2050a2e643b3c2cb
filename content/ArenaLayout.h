#pragma once
// The layout of an arena, read from content/data/arenas/<Name>.json: what the level is called
// for analytics, the ground (an island heightfield or a flat platform), the sea level, the
// spawn points and the circle the autoplay driver follows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"

namespace content {

struct Hill {
    float x = 0, z = 0;     // centre, metres
    float radius = 1;       // metres to where it has fallen to a third
    float height = 0;       // metres at the centre
};

struct IslandTerrain {
    int columns = 2, rows = 2;
    float spacing = 1.0f;         // metres between samples
    float islandRadius = 30.0f;   // where the beach begins
    float beachWidth = 8.0f;      // from the plateau edge down to the shore line
    float plateauHeight = 1.0f;
    float shoreHeight = -0.4f;    // height at the end of the beach (just under the sea)
    float seaFloor = -4.0f;
    std::vector<Hill> hills;

    // Ground height at (x, z): plateau with hills, a beach sloping into the sea, then the sea
    // floor.
    float HeightAt(float x, float z) const;
    engine::CollisionMesh BuildMesh() const;
};

struct PlatformTerrain {
    float width = 60.0f, depth = 60.0f, thickness = 2.0f;  // metres; the top is at y = 0
};

struct SpawnPoint {
    float x = 0, z = 0, yaw = 0;  // yaw in degrees
};

struct ArenaLayout {
    std::string levelName;
    std::string levelId;
    int sceneType = 3;
    bool island = true;  // island terrain, else a platform
    IslandTerrain islandTerrain;
    PlatformTerrain platform;
    float seaLevel = 0.0f;
    std::vector<SpawnPoint> spawnPoints;
    engine::Vector2 autoplayCenter;
    float autoplayRadius = 20.0f;

    // Ground height under (x, z) (the platform's top inside it, the sea level off it).
    float GroundHeight(float x, float z) const;

    // On a fault, nullopt and error names the field.
    static std::optional<ArenaLayout> Parse(std::string_view json, std::string& error);
    // Reads arenas/<name>.json from the data folder; on a fault, nullopt and error names the
    // file and the field.
    static std::optional<ArenaLayout> Load(std::string_view name, std::string& error);
};

// The circle the autoplay drivers follow, counter-clockwise seen from above.
struct AutoplayCircle {
    engine::Vector2 center;
    float radius = 20.0f;

    // The circle of the active scene when it is an arena whose layout reads; nullopt otherwise
    // (a damaged layout has already been reported by the scene build).
    static std::optional<AutoplayCircle> ForActiveScene();

    // The steering (-1..1, negative left) that turns a kart at position, facing forward, towards
    // the point lookAhead metres on along the circle; full lock at fullLockAngle degrees off.
    float SteerTowards(engine::Vector3 position, engine::Vector3 forward, float lookAhead,
                       float fullLockAngle) const;
};

}  // namespace content
