/*
 * Stores the line's points and hands them out in world space, converting from the object's space
 * when needed.
 */
#include "engine/render/LineRenderer.h"

#include <cassert>

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void LineRenderer::OnEnable() { RenderWorld::Get().Add(*this); }
void LineRenderer::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

// A negative count empties the line; points added by growing need setting before they mean
// anything.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    assert(index >= 0 && index < positionCount() && "line point index out of range");
    // Keeps a bad index from touching memory where asserts are compiled out.
    if (index < 0 || index >= positionCount()) return;
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < positionCount() && "line point index out of range");
    if (index < 0 || index >= positionCount()) return {};
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::GetWorldPositions(std::vector<Vector3>& out) const {
    // Old contents are dropped, so a caller can reuse one vector.
    out.clear();
    if (useWorldSpace) {
        out.insert(out.end(), _positions.begin(), _positions.end());
        return;
    }
    // The matrix is fetched once for all the points.
    Matrix4x4 m = transform().localToWorldMatrix();
    for (const Vector3& p : _positions) out.push_back(m.MultiplyPoint(p));
}

}  // namespace engine
