#pragma once
// The rule every scene-surviving manager follows when it is created: the first live one becomes
// the Instance, a later copy destroys its own object; either way the object is kept across scene
// loads. The slot is a handle, so it reads as empty once its object is gone.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace moorgame {

// True when self became the instance.
template <typename T>
bool ClaimInstance(engine::Ptr<T>& slot, T& self) {
    const bool first = !slot;
    if (first) {
        slot = &self;
    } else {
        engine::Destroy(self.gameObject());
    }
    engine::DontDestroyOnLoad(self.gameObject());
    return first;
}

}  // namespace moorgame
