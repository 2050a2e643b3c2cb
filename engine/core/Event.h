#pragma once
// Global events. Subscribing returns a Subscription that unsubscribes when it is destroyed, so a
// component that dies can never be called back. Raising works on a snapshot of the subscribers:
// handlers added while raising are not called this time, handlers removed while raising are not
// called any more.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventSlotBase {
    bool alive = true;
    virtual ~EventSlotBase() = default;
};
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(EventSlotBase* slot) = 0;
};
}  // namespace detail

// Owns one subscription; move-only. Destroying it (or calling Reset) unsubscribes.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::shared_ptr<detail::EventSlotBase> slot)
        : _state(std::move(state)), _slot(std::move(slot)) {}
    Subscription(Subscription&& o) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _state = std::move(o._state);
            _slot = std::move(o._slot);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_slot) {
            _slot->alive = false;
            if (auto s = _state.lock()) s->Remove(_slot.get());
        }
        _slot.reset();
        _state.reset();
    }
    bool Active() const { return _slot && _slot->alive && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    std::shared_ptr<detail::EventSlotBase> _slot;
};

// A group of subscriptions released together (a component's "unsubscribe everything").
class SubscriptionBag {
public:
    void Add(Subscription s) { _subs.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { _subs.clear(); }
    bool Empty() const { return _subs.empty(); }

private:
    std::vector<Subscription> _subs;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        _state->slots.push_back(slot);
        return Subscription(_state, slot);
    }

    // Raises the event in subscription order; does nothing without subscribers.
    void Raise(Args... args) {
        if (_state->slots.empty()) return;
        auto keepAlive = _state;  // a handler may not destroy the event, but keep the state safe
        // The snapshot lives in a reused buffer per nesting depth, so raising does not allocate
        // once warm.
        auto& snapshot = _state->Snapshot();
        snapshot.assign(_state->slots.begin(), _state->slots.end());
        for (auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
        snapshot.clear();
        --_state->depth;
    }

    bool HasSubscribers() const { return !_state->slots.empty(); }
    std::size_t SubscriberCount() const { return _state->slots.size(); }

    // Drops every subscriber (their Subscriptions become inactive).
    void Clear() {
        for (auto& s : _state->slots) s->alive = false;
        _state->slots.clear();
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;
    };
    struct State : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        // One buffer per nesting depth; held by pointer so a nested raise can add a depth
        // without moving the buffer an outer raise is walking.
        std::vector<std::unique_ptr<std::vector<std::shared_ptr<Slot>>>> snapshots;
        std::size_t depth = 0;
        std::vector<std::shared_ptr<Slot>>& Snapshot() {
            if (snapshots.size() <= depth) snapshots.push_back(std::make_unique<std::vector<std::shared_ptr<Slot>>>());
            return *snapshots[depth++];
        }
        void Remove(detail::EventSlotBase* slot) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->get() == slot) {
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
