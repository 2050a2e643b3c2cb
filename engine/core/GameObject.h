/*
 * Declares the object that holds components by unique_ptr and provides typed searches over them.
 * AddComponent builds the component, works out its per-frame callbacks from the static type, and
 * passes both to Attach, which stores it and registers it with the world. Searches run in the
 * order of attachment, use dynamic_cast and pass over components being torn down. The Component
 * templates at the end forward to these searches, and stand here because they need the complete
 * GameObject. Returned pointers do not carry ownership.
 */
#pragma once
// GameObject: a named, tagged object in a scene that owns its Transform and Components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object in the scene being built, or the active scene. Its components
    // wake when added (or, inside a template or scene build, when the build finishes).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    // A real value for searches: FindWithTag("Untagged") matches objects whose tag was not
    // changed.
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    // activeSelf is the object's own switch, set by SetActive; activeInHierarchy is the flag that
    // the searches test.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties owned. It stays valid when _components grows, since only
        // the pointers move, not the component.
        T& ref = *owned;
        // The callback mask must be computed here, the last place where T is known; Attach sees
        // only a Component.
        Attach(std::move(owned), CallbacksOf<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            // T may also be a base class, in which case the first attached component derived from
            // it is returned.
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole
    // subtree in one vector.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Searches this object, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, so its children are not visited
        // unless includeInactive is set.
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform->children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        // Starts at this object, so a component of its own wins over one on a parent. Activity is
        // not tested on the way up.
        for (const Transform* t = _transform; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // The raw list, which can still contain components marked _destroyed that the typed searches
    // skip.
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    uint64_t creationSequence() const { return _seq; }
    bool destroyPending() const { return _destroyPending; }

    // Finds an active object by exact name ("a/b" walks down from a root named a).
    static GameObject* Find(std::string_view name);
    // Returns the first active match in the world's object order, or null when there is none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    // Private, so other code has to go through Create, and the world can set up the object.
    GameObject(std::string n, Scene& scene);
    void Attach(std::unique_ptr<Component> c, uint8_t callbacks);

    // Null after construction, and dereferenced by transform() and the child searches, so it must
    // be set before they are used.
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    // Sole owner of the components; its order decides which one GetComponent returns when several
    // match.
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _seq = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Find and the tag searches already pass over an object with this flag, although it still
    // exists.
    bool _destroyPending = false;
    bool _tearingDown = false;  // inside DestroyNow: a nested destroy of it is a no-op
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
