/*
 * Keeps one record per key and turns key changes both into state the game can poll and into
 * pointer presses on a bound UI object. SetKey makes the changes and sets the edge flags that
 * BeginFrame clears, so BeginFrame has to come before a frame's key events. A press on a bound key
 * sends PointerDown at the object's centre; Lift sends the matching PointerUp when the key is
 * released or its binding changes.
 */
#include "engine/app/Input.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct KeyState {
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    std::string control;    // bound object path; empty: none
    bool holding = false;   // a pointer is down on the control
    // Where PointerDown was sent; PointerUp goes to the same point even if the control has moved
    // since.
    Vector2 heldAt;
};

std::array<KeyState, kKeyCount>& Keys() {
    static std::array<KeyState, kKeyCount> keys;
    return keys;
}

KeyState* StateOf(Key key) {
    int i = static_cast<int>(key);
    // Index 0 is Key::Unknown, so it and out-of-range values give null, which the getters report
    // as not pressed and the setters ignore.
    if (i <= 0 || i >= kKeyCount) return nullptr;
    return &Keys()[static_cast<size_t>(i)];
}

void Lift(Key key, KeyState& s) {
    if (!s.holding) return;
    // Cleared even when there is no world, so a press left over from an old world is not lifted in
    // the next one.
    s.holding = false;
    if (World::HasCurrent()) EventSystem::PointerUp(Keyboard::kPointerBase + static_cast<int>(key), s.heldAt);
}

}  // namespace

bool Keyboard::GetKey(Key key) {
    KeyState* s = StateOf(key);
    return s && s->down;
}

bool Keyboard::GetKeyDown(Key key) {
    KeyState* s = StateOf(key);
    return s && s->pressedThisFrame;
}

bool Keyboard::GetKeyUp(Key key) {
    KeyState* s = StateOf(key);
    return s && s->releasedThisFrame;
}

void Keyboard::BindToControl(Key key, std::string objectPath) {
    if (KeyState* s = StateOf(key)) {
        Lift(key, *s);
        s->control = std::move(objectPath);
    }
}

void Keyboard::ClearBindings() {
    for (int i = 1; i < kKeyCount; ++i) {
        KeyState& s = Keys()[static_cast<size_t>(i)];
        Lift(static_cast<Key>(i), s);
        s.control.clear();
    }
}

void Keyboard::BeginFrame() {
    for (KeyState& s : Keys()) s.pressedThisFrame = s.releasedThisFrame = false;
}

void Keyboard::SetKey(Key key, bool down) {
    KeyState* s = StateOf(key);
    if (!s || s->down == down) return;  // key repeat brings no news
    s->down = down;
    (down ? s->pressedThisFrame : s->releasedThisFrame) = true;
    if (!down) {
        Lift(key, *s);
        return;
    }
    if (s->control.empty() || !World::HasCurrent()) return;
    GameObject* target = GameObject::Find(s->control);
    RectTransform* rt = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    s->heldAt = rt->screenRect().center();
    s->holding = true;
    EventSystem::PointerDown(kPointerBase + static_cast<int>(key), s->heldAt);
}

void Keyboard::ReleaseAll() {
    for (int i = 1; i < kKeyCount; ++i) SetKey(static_cast<Key>(i), false);
}

}  // namespace engine
