/*
 * Turns an arena's JSON file into a checked ArenaLayout and answers ground and steering questions
 * from it. Load reads the file and passes its text to Parse, which pulls every field through a
 * Reader that writes into the caller's error string, and the first fault ends the parse. HeightAt
 * is the one source of island ground: BuildMesh samples it on a grid and GroundHeight calls it
 * directly. ForActiveScene loads a layout again by scene name just for its circle, and
 * SteerTowards turns a kart's pose into a steering value.
 */
#include "content/ArenaLayout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace content {
namespace {

using nlohmann::json;

// Field readers: each names the field (with its path) when it is missing or out of range.
struct Reader {
    // Refers to the caller's string, which must outlive the reader. It is written on a fault only,
    // so a successful read leaves it as it was.
    std::string& error;

    // The returned pointer points into obj, so it is good only while the parsed document lives. A
    // field holding JSON null counts as found; the type checks in the callers turn it away.
    const json* Find(const json& obj, const std::string& path, const char* field) {
        auto it = obj.find(field);
        if (it == obj.end()) {
            error = "field '" + path + field + "' is missing";
            return nullptr;
        }
        return &*it;
    }
    bool Number(const json& obj, const std::string& path, const char* field, float lo, float hi, float& out) {
        const json* v = Find(obj, path, field);
        if (!v) return false;
        // The range test is negated as a whole so that a NaN, which fails both comparisons, would
        // be refused too. It runs on the double, before the value is narrowed to float.
        if (!v->is_number() || !(v->get<double>() >= lo && v->get<double>() <= hi)) {
            error = "field '" + path + field + "' must be a number from " + Text(lo) + " to " + Text(hi);
            return false;
        }
        out = static_cast<float>(v->get<double>());
        return true;
    }
    bool Int(const json& obj, const std::string& path, const char* field, int lo, int hi, int& out) {
        const json* v = Find(obj, path, field);
        if (!v) return false;
        // A value such as 3.0 is refused, because the parser stores it as floating point.
        // Comparing as 64-bit keeps a number too big for int from being cut down into the range
        // first.
        if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi) {
            error = "field '" + path + field + "' must be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi);
            return false;
        }
        out = static_cast<int>(v->get<int64_t>());
        return true;
    }
    bool String(const json& obj, const std::string& path, const char* field, std::string& out) {
        const json* v = Find(obj, path, field);
        if (!v) return false;
        if (!v->is_string() || v->get<std::string>().empty()) {
            error = "field '" + path + field + "' must be a non-empty text";
            return false;
        }
        out = v->get<std::string>();
        return true;
    }
    // An array of n numbers, each within lo..hi.
    bool Tuple(const json& v, const std::string& name, size_t n, float lo, float hi, float* out) {
        // The length must match exactly, so out needs room for n floats. When a later element is
        // bad, the earlier ones have already been written; callers must ignore out on false.
        if (!v.is_array() || v.size() != n) {
            error = "field '" + name + "' must be a list of " + std::to_string(n) + " numbers";
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!v[i].is_number() || !(v[i].get<double>() >= lo && v[i].get<double>() <= hi)) {
                error = "field '" + name + "' must hold numbers from " + Text(lo) + " to " + Text(hi);
                return false;
            }
            out[i] = static_cast<float>(v[i].get<double>());
        }
        return true;
    }
    // Formats a limit for the error texts by trimming the six decimals of to_string: 0.5 goes from
    // "0.500000" to "0.5". For 1000 the trim stops at the point, giving "1000.", and the next step
    // drops that point, so the zeros of the whole part stay.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

constexpr float kMaxExtent = 1000.0f;  // metres; nothing in an arena lies farther out

bool ParseIsland(const json& t, Reader& r, IslandTerrain& out) {
    const std::string p = "terrain.";
    // The chain stops at the first bad field, which is the one error then names. Two samples each
    // way is the least that forms a grid cell, and the lower limit on beachWidth keeps HeightAt
    // from dividing by zero.
    if (!r.Int(t, p, "columns", 2, 513, out.columns) || !r.Int(t, p, "rows", 2, 513, out.rows) ||
        !r.Number(t, p, "spacing", 0.1f, 20.0f, out.spacing) ||
        !r.Number(t, p, "islandRadius", 1.0f, kMaxExtent, out.islandRadius) ||
        !r.Number(t, p, "beachWidth", 0.5f, kMaxExtent, out.beachWidth) ||
        !r.Number(t, p, "plateauHeight", -100.0f, 100.0f, out.plateauHeight) ||
        !r.Number(t, p, "shoreHeight", -100.0f, 100.0f, out.shoreHeight) ||
        !r.Number(t, p, "seaFloor", -100.0f, 100.0f, out.seaFloor)) {
        return false;
    }
    const json* hills = r.Find(t, p, "hills");
    if (!hills) return false;
    if (!hills->is_array() || hills->size() > 64) {
        r.error = "field 'terrain.hills' must be a list of at most 64 hills";
        return false;
    }
    out.hills.clear();
    for (size_t i = 0; i < hills->size(); ++i) {
        float v[4];
        // The order is x, z, radius, height, and the one limit of kMaxExtent applies to all four.
        if (!r.Tuple((*hills)[i], "terrain.hills[" + std::to_string(i) + "]", 4, -kMaxExtent, kMaxExtent, v)) return false;
        // HeightAt divides by the squared radius, so zero must not get through.
        if (!(v[2] > 0.0f)) {
            r.error = "field 'terrain.hills[" + std::to_string(i) + "]' must have a positive radius";
            return false;
        }
        out.hills.push_back({v[0], v[1], v[2], v[3]});
    }
    return true;
}

}  // namespace

// The distance from the origin picks the band. With the default radius 30 and beach 8, r = 34 is
// on the beach at t = 0.5, and r = 46 is under water at t = (46 - 38) / 16 = 0.5. Each band starts
// at the height where the previous one ended, so the ground has no step.
float IslandTerrain::HeightAt(float x, float z) const {
    float r = std::sqrt(x * x + z * z);
    float h;
    if (r <= islandRadius) {
        h = plateauHeight;
    } else if (r <= islandRadius + beachWidth) {
        float t = (r - islandRadius) / beachWidth;
        h = engine::Mathf::SmoothStep(plateauHeight, shoreHeight, t);
    } else {
        // Under water the floor drops over twice the beach width, so the sea deepens quickly.
        float t = (r - islandRadius - beachWidth) / (2.0f * beachWidth);
        h = engine::Mathf::SmoothStep(shoreHeight, seaFloor, t);
    }
    // Hills are added on top of every band, beach and sea floor included, and overlapping hills
    // sum. At one radius from the centre a hill still adds exp(-1), about 0.37 of its height; a
    // negative height makes a hollow.
    for (const Hill& hill : hills) {
        float dx = x - hill.x, dz = z - hill.z;
        h += hill.height * std::exp(-(dx * dx + dz * dz) / (hill.radius * hill.radius));
    }
    return h;
}

// Only the grid points are sure to take HeightAt's value. Between them the mesh can differ a
// little from GroundHeight, which evaluates the curve itself.
engine::CollisionMesh IslandTerrain::BuildMesh() const {
    std::vector<float> heights(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    // Samples are centred on the origin, row-major, as FromHeightfield lays them out.
    float x0 = -0.5f * static_cast<float>(columns - 1) * spacing;
    // With 5 rows spaced 2 m apart z0 is -4, and the samples lie at z = -4, -2, 0, 2 and 4.
    float z0 = -0.5f * static_cast<float>(rows - 1) * spacing;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            heights[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(col)] =
                HeightAt(x0 + static_cast<float>(col) * spacing, z0 + static_cast<float>(row) * spacing);
        }
    }
    return engine::CollisionMesh::FromHeightfield(columns, rows, spacing, heights);
}

float ArenaLayout::GroundHeight(float x, float z) const {
    if (island) return islandTerrain.HeightAt(x, z);
    // The platform is centred on the origin and its edge counts as on it: a width of 60 covers x
    // from -30 to 30.
    bool on = std::fabs(x) <= 0.5f * platform.width && std::fabs(z) <= 0.5f * platform.depth;
    return on ? 0.0f : seaLevel;
}

// Fills a local layout and returns it only when every check has passed, so a caller never gets a
// half-read one.
std::optional<ArenaLayout> ArenaLayout::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next line tests.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Reader r{error};
    ArenaLayout a;
    if (!r.String(doc, "", "levelName", a.levelName) || !r.String(doc, "", "levelId", a.levelId) ||
        !r.Int(doc, "", "sceneType", 3, 6, a.sceneType) || !r.Number(doc, "", "seaLevel", -1000.0f, 1000.0f, a.seaLevel)) {
        return std::nullopt;
    }
    const json* terrain = r.Find(doc, "", "terrain");
    if (!terrain) return std::nullopt;
    if (!terrain->is_object()) {
        error = "field 'terrain' must be an object";
        return std::nullopt;
    }
    std::string kind;
    if (!r.String(*terrain, "terrain.", "kind", kind)) return std::nullopt;
    // Only the fields of the named kind are read; the other terrain struct keeps its defaults.
    if (kind == "island") {
        a.island = true;
        if (!ParseIsland(*terrain, r, a.islandTerrain)) return std::nullopt;
    } else if (kind == "platform") {
        a.island = false;
        const std::string p = "terrain.";
        if (!r.Number(*terrain, p, "width", 1.0f, kMaxExtent, a.platform.width) ||
            !r.Number(*terrain, p, "depth", 1.0f, kMaxExtent, a.platform.depth) ||
            !r.Number(*terrain, p, "thickness", 0.1f, 100.0f, a.platform.thickness)) {
            return std::nullopt;
        }
    } else {
        error = "field 'terrain.kind' must be \"island\" or \"platform\"";
        return std::nullopt;
    }

    const json* spawns = r.Find(doc, "", "spawnPoints");
    if (!spawns) return std::nullopt;
    if (!spawns->is_array() || spawns->empty() || spawns->size() > 32) {
        error = "field 'spawnPoints' must be a list of 1 to 32 points";
        return std::nullopt;
    }
    // The three numbers are x, z and yaw. No height is stored with a spawn point.
    for (size_t i = 0; i < spawns->size(); ++i) {
        float v[3];
        if (!r.Tuple((*spawns)[i], "spawnPoints[" + std::to_string(i) + "]", 3, -kMaxExtent, kMaxExtent, v)) {
            return std::nullopt;
        }
        a.spawnPoints.push_back({v[0], v[1], v[2]});
    }

    const json* autoplay = r.Find(doc, "", "autoplay");
    if (!autoplay) return std::nullopt;
    if (!autoplay->is_object()) {
        error = "field 'autoplay' must be an object";
        return std::nullopt;
    }
    const json* center = r.Find(*autoplay, "autoplay.", "center");
    float c[2];
    // The null test comes first because Find may have failed, and it has then set the error
    // already.
    if (!center || !r.Tuple(*center, "autoplay.center", 2, -kMaxExtent, kMaxExtent, c) ||
        !r.Number(*autoplay, "autoplay.", "radius", 1.0f, kMaxExtent, a.autoplayRadius)) {
        return std::nullopt;
    }
    a.autoplayCenter = {c[0], c[1]};
    return a;
}

// The name goes into the path as given. A fault inside the file gets the path put in front, as in
// "arenas/X.json: field 'seaLevel' is missing".
std::optional<ArenaLayout> ArenaLayout::Load(std::string_view name, std::string& error) {
    std::string file = "arenas/" + std::string(name) + ".json";
    auto text = engine::Resources::ReadDataFile(file);
    if (!text) {
        error = file + ": file missing";
        return std::nullopt;
    }
    auto layout = Parse(*text, error);
    if (!layout) error = file + ": " + error;
    return layout;
}

// Every call loads and parses the layout again, so callers keep the result for the scene instead
// of asking each frame.
std::optional<AutoplayCircle> AutoplayCircle::ForActiveScene() {
    const std::string& sceneName = engine::SceneManager::GetActiveScene().name();
    const int index = engine::SceneManager::GetBuildIndexByName(sceneName);
    if (index != 3 && index != 4) return std::nullopt;  // only the arenas have a circle to drive
    std::string error;
    auto layout = ArenaLayout::Load(sceneName, error);
    if (!layout) return std::nullopt;
    return AutoplayCircle{layout->autoplayCenter, layout->autoplayRadius};
}

float AutoplayCircle::SteerTowards(engine::Vector3 position, engine::Vector3 forward, float lookAhead,
                                   float fullLockAngle) const {
    const float px = position.x - center.x, pz = position.z - center.y;
    // The kart's own angle around the centre, moved on by an arc of lookAhead metres: 8 m on a
    // radius of 20 adds 0.4 radians. The max keeps a tiny radius from blowing up the division.
    const float target = std::atan2(pz, px) + lookAhead / std::max(radius, 1.0f);
    // The target lies on the circle even when the kart does not, so a kart that has strayed is
    // drawn back to it.
    const float tx = center.x + radius * std::cos(target) - position.x;
    const float tz = center.y + radius * std::sin(target) - position.z;
    // Signed angle from forward to the target about +y; positive turns right (from +z to +x).
    const float cross = forward.z * tx - forward.x * tz;
    // Neither vector needs unit length, since atan2 depends only on the ratio of cross to dot.
    const float dot = forward.x * tx + forward.z * tz;
    const float angle = std::atan2(cross, dot) * engine::Mathf::Rad2Deg;
    // With fullLockAngle at 35, being 17.5 degrees off gives 0.5, and 35 or more gives full lock.
    // The angle must not be zero.
    return engine::Mathf::Clamp(angle / fullLockAngle, -1.0f, 1.0f);
}

}  // namespace content
