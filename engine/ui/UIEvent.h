#pragma once
// UIEvent: the listener list of a widget (a button's click, a slider's value change). Unlike the
// global engine::Event, a widget owns its listeners: they live as long as the widget, which is
// what a scene builder wants when it wires a button to a manager's method. A listener bound to a
// component is skipped once that component is destroyed.
//
// Invoking does not allocate; listeners added while invoking run from the next invocation,
// listeners removed while invoking are not called any more.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    void AddListener(Listener fn) {
        if (fn) _entries.push_back(std::make_unique<Entry>(Entry{std::move(fn), {}, false, true}));
    }
    // Calls target.method(args...) while the target lives.
    template <typename T>
    void AddListener(T& target, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>, "bound listeners need an engine object");
        T* p = &target;
        _entries.push_back(std::make_unique<Entry>(
            Entry{[p, method](Args... a) { (p->*method)(a...); }, target.id(), true, true}));
    }
    // Calls target.method() and drops the event's arguments (a button-style action on a slider).
    template <typename T>
    void AddListener(T& target, void (T::*method)()) requires(sizeof...(Args) > 0) {
        static_assert(std::is_base_of_v<Object, T>, "bound listeners need an engine object");
        T* p = &target;
        _entries.push_back(std::make_unique<Entry>(
            Entry{[p, method](Args...) { (p->*method)(); }, target.id(), true, true}));
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e->alive = false;
        if (_depth == 0) _entries.clear();
    }

    void Invoke(Args... args) {
        const std::size_t n = _entries.size();
        ++_depth;
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = *_entries[i];  // entries are boxed: e stays put if a listener adds one
            if (!e.alive) continue;
            if (e.guarded && !Object::IsAlive(e.guard)) continue;
            e.fn(args...);
        }
        if (--_depth == 0) std::erase_if(_entries, [](const auto& e) { return !e->alive; });
    }

    std::size_t GetListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : _entries) n += e->alive ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Listener fn;
        ObjectId guard;
        bool guarded;
        bool alive;
    };
    std::vector<std::unique_ptr<Entry>> _entries;
    int _depth = 0;
};

}  // namespace engine
