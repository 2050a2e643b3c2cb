#pragma once
// Component: the unit of behaviour attached to a GameObject. The engine calls its callbacks at
// fixed moments of the frame (see World.h for the frame order).
//
// Per-frame work is opt-in: only components whose class overrides Update, LateUpdate or
// FixedUpdate are put on the matching per-frame list, so a component without them costs nothing
// per frame.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

// Identifies a member function scheduled with Invoke, so it can be cancelled or queried.
struct InvokeKey {
    std::size_t type = 0;
    std::array<unsigned char, 16> bytes{};
    bool operator==(const InvokeKey&) const = default;
    template <typename M>
    static InvokeKey Of(M method) {
        static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
        InvokeKey k;
        k.type = typeid(M).hash_code();
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
};

enum CallbackMask : uint8_t {
    kHasUpdate = 1,
    kHasLateUpdate = 2,
    kHasFixedUpdate = 4,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, on an active object, and woken.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // ----- Lifecycle callbacks -------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Contacts, called by the physics layer after each simulation step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // ----- Routines ------------------------------------------------------------------------
    // Runs the body at once up to its first wait; the routine stops when this component dies
    // or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // ----- Scheduled calls -----------------------------------------------------------------
    // Scheduled calls survive deactivation and die with the component.
    template <typename T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        ScheduleInvoke(InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); },
                       delaySeconds, -1.0f);
    }
    template <typename T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds) {
        ScheduleInvoke(InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); },
                       delaySeconds, repeatSeconds);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(&kAnyKey, InvokeKey::Of(method));
    }
    void CancelInvoke() { CancelInvokeKey(nullptr, {}); }
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(&kAnyKey, InvokeKey::Of(method));
    }
    bool IsInvoking() const { return IsInvokingKey(nullptr, {}); }

    // Order of creation across the whole run.
    uint64_t creationSequence() const { return _seq; }

private:
    friend class GameObject;
    friend class World;
    static constexpr int kAnyKey = 0;
    void ScheduleInvoke(InvokeKey key, std::function<void()> fn, float delay, float repeat);
    void CancelInvokeKey(const int* match, InvokeKey key);
    bool IsInvokingKey(const int* match, InvokeKey key) const;

    GameObject* _gameObject = nullptr;
    uint64_t _seq = 0;
    uint8_t _callbacks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable did not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyPending = false;
    bool _destroyed = false;  // being torn down: no longer found by GetComponent
};

// Which per-frame callbacks a component class overrides, found at compile time.
template <typename T>
constexpr uint8_t CallbacksOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHasUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHasLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHasFixedUpdate;
    return m;
}

}  // namespace engine
