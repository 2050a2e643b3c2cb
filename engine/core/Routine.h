#pragma once
// Timed routines: C++20 coroutines that wait across frames.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::NextFrame{};
//   }
//   StartCoroutine(Blink());
//
// Awaiters that own something (WaitForAsync's operation, WaitUntil's predicate) are awaited as
// named locals, not temporaries: GCC 12 destroys such a temporary wrongly when the routine is
// stopped while it waits.
//
// Starting a routine runs its body at once up to its first wait. Waiting routines are resumed
// at frame step 5, after the scheduled calls. A routine dies with its component, and when the
// component's object is deactivated.
//
// Waits for seconds are drift-free: a wait issued right after a timed wait ended counts from
// the moment that wait was due, not from the (later) frame that noticed it, so six waits of
// 0.75 s end 4.5 s after the first began, to within one frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

enum class WaitKind : uint8_t { None, Frame, Seconds, Realtime, Until, Async, FixedStep };

struct RoutinePromise;

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(_h); }

private:
    Handle _h;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double until = 0.0;                 // Seconds / Realtime: due time
    int64_t frame = 0;                  // Frame: the frame it waited in
    std::function<bool()> predicate;    // Until
    std::shared_ptr<AsyncOperation> op; // Async
    double logicalTime = -1.0;          // due time of the timed wait just ended, or -1
    bool done = false;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        done = true;
        return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
};

// Identifies a running routine so it can be stopped; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Seconds of scaled game time.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the frame after the operation completes.
struct WaitForAsync {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
