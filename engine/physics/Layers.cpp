// The project's layer table, the layer collision table and LayerMask lookups.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Fixed for the whole game: scenes and templates refer to layers by these names.
const std::array<std::string, 32>& LayerNames() {
    // Built on the first call; slots not assigned below stay empty strings.
    static const std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[Layers::Default] = "Default";
        n[Layers::IgnoreRaycast] = "IgnoreRaycast";
        n[Layers::Ground] = "Ground";
        n[Layers::Karts] = "Karts";
        n[Layers::Weapons] = "Weapons";
        n[Layers::Pickups] = "Pickups";
        n[Layers::Hazards] = "Hazards";
        n[Layers::Scenery] = "Scenery";
        n[Layers::UI] = "UI";
        return n;
    }();
    return names;
}

// One row per layer, one bit per other layer; a set bit means the two collide. Every pair starts
// out colliding, and the table is kept symmetric.
std::array<uint32_t, 32>& CollisionTable() {
    static std::array<uint32_t, 32> table = [] {
        std::array<uint32_t, 32> t{};
        t.fill(0xffffffffu);
        return t;
    }();
    return table;
}

}  // namespace

bool LayerMask::Contains(const GameObject& obj) const { return Contains(obj.layer); }

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, layer 9.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("Unknown layer '" + std::string(n) + "' left out of the mask.");
            continue;
        }
        // "Karts" and "Pickups" are layers 3 and 5, so together they give 8 + 32 = 40. If no name
        // is known the mask stays 0.
        mask |= 1u << layer;
    }
    return LayerMask(mask);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31.");
        return;
    }
    auto& t = CollisionTable();
    // Changes one direction only, hence the two calls below: ignoring layers 3 and 4 clears bit 4
    // of row 3 and bit 3 of row 4. For a layer paired with itself, both calls touch the same bit.
    auto set = [&](int a, int b) {
        if (ignore) {
            t[static_cast<size_t>(a)] &= ~(1u << b);
        } else {
            t[static_cast<size_t>(a)] |= 1u << b;
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // A running physics system is told to refilter after both rows are updated. Without one, the
    // table alone keeps the change.
    if (auto* sys = physics_detail::PhysicsSystem::Find()) sys->RefilterAll();
}

// Reading one row is enough because the table is symmetric. An out-of-range layer is reported as
// not ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return (CollisionTable()[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

namespace physics_detail {

// Unlike the query above, an out-of-range layer gets an empty mask here, so it collides with
// nothing.
uint32_t LayerCollisionMask(int layer) {
    if (layer < 0 || layer >= 32) return 0;
    return CollisionTable()[static_cast<size_t>(layer)];
}

}  // namespace physics_detail
}  // namespace engine
