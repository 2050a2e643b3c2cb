/*
 * Stores the pose relative to the parent and works out world values by walking up the parent chain
 * on each call, so a moved parent shows in its descendants at once. World setters go the other way
 * and convert their argument into the parent's space before storing it. Hierarchy edits must keep
 * _parent and the parent's _children in step, and the order of that vector is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // IsChildOf is true for the object itself, so parenting to itself is refused too. In a cycle
    // the walks up the chain would never end.
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before relinking, because afterwards these getters would go
    // through the new parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // Divides out the new parent's scale: a world scale of 2 under a parent of scale 4 is
        // stored as 0.5. For a parent scale near zero the world value is stored undivided.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        _localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // Sent once both links are updated, whether or not the world pose was kept.
    World::Current().GameObjectReparented(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Each round matches one path part against the direct children of cur, and the first match in
// sibling order wins. "a/b" finds a, cuts the path to "b", finds b and stops, as no slash is left.
// An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children) {
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after this transform has been taken out: in A, B, C, moving A to 1
// gives B, A, C. The clamp allows size() itself, which appends.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachChildren() {
    // Iterates over a copy, because each SetParent call erases the child from _children.
    auto kids = _children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    // Parents multiply from the left, so the object's own rotation applies first and the root's
    // last.
    for (const Transform* t = _parent; t; t = t->_parent) q = t->_localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    // Removing the parent's rotation here makes rotation() return q again; normalizing keeps
    // rounding errors from building up.
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized();
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// turned object sits under a parent with unequal axes.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
    return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    for (const Transform* t = _parent; t; t = t->_parent) {
        m = Matrix4x4::TRS(t->_localPosition, t->_localRotation, t->_localScale) * m;
    }
    return m;
}

void Transform::Translate(Vector3 delta, Space space) {
    // The delta is turned but not scaled, so a step of 1 covers one world unit even on a scaled
    // object.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion r = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world axes.
        _localRotation = (_localRotation * r).normalized();
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        _localRotation = (_localRotation * Quaternion::AngleAxis(degrees, axis)).normalized();
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same q, so it keeps the same
    // side towards the point. Half a turn about y around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
