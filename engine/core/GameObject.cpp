/*
 * Implements object creation, activation and lookup, together with the Component methods that need
 * a complete GameObject or World. Most of the work is passed to World::Current(): this code
 * updates the object's or component's own flag or pointer first, then tells the world. Scheduled
 * calls are the exception, as their entries are written straight into the world's _invokes list.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n, Scene& scene) : name(std::move(n)), _scene(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Current();
    // A child goes into its parent's scene, whichever scene is being built.
    Scene* scene = parent ? &parent->gameObject().scene() : w.buildScene();
    return w.CreateObject(std::move(name), *scene, parent);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks) {
    Component& ref = *c;
    ref._gameObject = this;
    _components.push_back(std::move(c));
    // Comes last, so the component already has its owner and is found by GetComponent when the
    // world receives it.
    World::Current().Register(ref, callbacks);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    // Only the object's own flag changes here; _activeInHierarchy is left to the world.
    _activeSelf = value;
    World::Current().GameObjectActivationChanged(*this);
}

// A plain name matches an active object at any depth. With a slash, the first part must name a
// root: "a/b" looks for root "a", then passes "b" to Transform::Find. If that fails, other roots
// of the same name are still tried.
GameObject* GameObject::Find(std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        if (found || !o.activeInHierarchy() || o.destroyPending()) return;
        if (first.size() == path.size()) {
            if (o.name == path) found = &o;
        } else if (!o.transform().parent() && o.name == first) {
            Transform* t = o.transform().Find(path.substr(first.size() + 1));
            if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && !o.destroyPending() && o.tag == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending() && o.tag == tag) out.push_back(&o);
    });
    return out;
}

// ----- Component ------------------------------------------------------------------------------

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name; }
const std::string& Component::tag() const { return _gameObject->tag; }
bool Component::CompareTag(std::string_view t) const { return _gameObject->tag == t; }

bool Component::isActiveAndEnabled() const {
    return _enabled && _awoken && !_destroyed && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    World& w = World::Current();
    if (value) {
        w.EnableComponent(*this);
    } else {
        w.DisableComponent(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return World::Current().StartRoutine(*this, std::move(routine)); }

void Component::StopCoroutine(RoutineHandle handle) {
    // StopAllCoroutines passes 0 in place of an id, so an empty handle is stopped here.
    if (handle) World::Current().StopRoutines(this, handle.id);
}

void Component::StopAllCoroutines() { World::Current().StopRoutines(this, 0); }

void Component::ScheduleInvoke(InvokeKey key, std::function<void()> fn, float delay, float repeat) {
    World& w = World::Current();
    // The due time is fixed now in world time, and a negative delay counts as 0. Invoke passes a
    // repeat of -1 for a single call.
    w._invokes.push_back({this, id(), key, std::move(fn), w._time + std::max(0.0f, delay), repeat, false});
}

void Component::CancelInvokeKey(const int* match, InvokeKey key) {
    for (auto& e : World::Current()._invokes) {
        // Marks entries dead instead of erasing them, so positions in the list do not shift. The
        // id is compared as well because a later component could reuse this address. A null match
        // selects all of this component's calls.
        if (e.owner == this && e.ownerId == id() && (!match || e.key == key)) e.dead = true;
    }
}

bool Component::IsInvokingKey(const int* match, InvokeKey key) const {
    for (const auto& e : World::Current()._invokes) {
        if (!e.dead && e.owner == this && e.ownerId == id() && (!match || e.key == key)) return true;
    }
    return false;
}

}  // namespace engine
