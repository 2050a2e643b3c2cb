#pragma once
// LineRenderer: a thick line through a list of points, drawn as a camera-facing ribbon with a
// bright core and a soft glow (laser beams, aiming lines). Points are in world space, or in the
// object's own space with useWorldSpace = false (then the line moves with its object: a beam
// whose end is set along local z).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Width of the soft halo as a multiple of the core width; 0 draws the core only.
    float glow = 3.0f;
    BlendMode blend = BlendMode::Additive;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are a programming error.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    const std::vector<Vector3>& positions() const { return _positions; }
    // The points in world space.
    void GetWorldPositions(std::vector<Vector3>& out) const;

private:
    friend class RenderWorld;
    std::vector<Vector3> _positions{Vector3::zero(), Vector3::forward()};
    int _slot = -1;
};

}  // namespace engine
