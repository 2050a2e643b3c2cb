#pragma once
// Singleton<T>: the base of the scene-wide managers. One instance per scene is registered and
// reachable from anywhere through T::Instance(); it is rebuilt with its scene.
//
// Design decisions:
// - Each closed type has its own static state; the registration is a Ptr, so a destroyed
//   manager never comes back from Instance(), even if its OnDestroy did not run.
// - Awake and OnDestroy are final: managers use the OnAwake and BeforeOnDestroy hooks, so they
//   cannot skip the registration by accident.
// - A second instance of the same type is neither registered nor destroyed; it still runs its
//   OnAwake.

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace moorgame {

namespace detail {
// The namespace-qualified name of a type, with dots ("moorgame.GameManager").
std::string FullTypeName(const std::type_info& type);
}  // namespace detail

template <typename T>
class Singleton : public engine::Component {
public:
    // The registered instance. Without one (or once it was destroyed), finds an active T in the
    // loaded scenes and registers it; nothing once the application has begun to quit.
    static T* Instance() {
        if (T* t = s_instance.get()) return t;
        if (applicationIsQuitting() || !engine::World::HasCurrent()) return nullptr;
        T* found = engine::FindObjectOfType<T>();
        if (found) Register(found);
        return found;
    }

    // Set when the application quits; afterwards Instance() no longer searches.
    static bool applicationIsQuitting() { return engine::Application::isQuitting(); }

    void Awake() final {
        if (!s_instance) Register(static_cast<T*>(this));
        OnAwake();
    }

    void OnDestroy() final {
        BeforeOnDestroy();
        if (s_instance.get() == static_cast<T*>(this)) {
            engine::Log::Info("[Singleton] Cleared instance for " + TypeName() + ".");
            s_instance.reset();
        }
    }

protected:
    virtual void OnAwake() {}
    virtual void BeforeOnDestroy() {}

private:
    static void Register(T* t) {
        s_instance = t;
        engine::Log::Info("[Singleton] Assigned instance for " + TypeName() + ".");
    }
    static const std::string& TypeName() {
        static const std::string name = detail::FullTypeName(typeid(T));
        return name;
    }
    static inline engine::Ptr<T> s_instance;
};

}  // namespace moorgame
