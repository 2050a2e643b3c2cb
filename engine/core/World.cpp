/*
 * Runs the game simulation one frame at a time, from waking newly built components to freeing
 * destroyed ones. CreateObject and Register put objects into a scene and into per-callback lists,
 * and Frame walks those lists in a fixed order. Work that callbacks ask for goes into queues
 * (wakes, starts, routines, destructions, scene requests) that are drained at set points. Queue
 * entries carry an object id beside the pointer, and the id is tested before the pointer is
 * followed. The free functions and static classes at the end act on the current World, so one must
 * exist before most of them are called.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace engine {
namespace {

// Set by the constructor and cleared as the destructor's last step, so teardown callbacks can
// still reach the World.
World* g_current = nullptr;
// The longest frame the simulation accepts; a longer stall is simulated as this long.
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
// Absorbs rounding when accumulated times are compared with a due time: with a step of 0.02, an
// accumulator of 0.0199995 still counts as a full step.
constexpr double kTimeEpsilon = 1e-6;

// Built on first use and held outside the World, so handlers can subscribe before a World exists
// and stay subscribed after it is gone.
Event<>& QuitEvent() {
    static Event<> e;
    return e;
}

Event<Scene&>& SceneLoadedEvent() {
    static Event<Scene&> e;
    return e;
}

// Taken during static initialisation, so realtimeSinceStartup counts from program load and not
// from the World's construction.
const auto g_startClock = std::chrono::steady_clock::now();

}  // namespace

// ----- Scene ----------------------------------------------------------------------------------

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // Scans every object in the scene, and the result is a separate list, so callers may destroy
    // objects while walking it.
    for (const auto& o : _objects) {
        if (!o->transform().parent()) roots.push_back(o.get());
    }
    return roots;
}

// ----- World: construction --------------------------------------------------------------------

World::World() {
    assert(!g_current && "only one World may exist at a time");
    g_current = this;
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex);
    _active = std::make_unique<Scene>("Untitled", -1);
}

World::~World() {
    // Tear everything down while the systems still exist, so components can unregister.
    TearDownScene(*_active);
    TearDownScene(*_persistent);
    FlushDestroys();
    _routines.clear();
    _invokes.clear();
    _active.reset();
    _persistent.reset();
    // Systems go in reverse order of their frame position.
    while (!_systems.empty()) _systems.pop_back();
    _systemsByType.clear();
    // Cleared last: component callbacks and system destructors above may call World::Current().
    // From here on Destroy() does nothing, because HasCurrent() is false.
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current && "no World exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// Inserts before the first system with a strictly greater order, so equal orders keep the order
// they were added in. With 100, 200, 900 present, a new 200 lands between the old 200 and 900.
void World::InsertSystem(std::unique_ptr<EngineSystem> sys) {
    int order = sys->order();
    auto it = std::find_if(_systems.begin(), _systems.end(), [&](const auto& s) { return s->order() > order; });
    _systems.insert(it, std::move(sys));
}

GameObject& World::CreateObject(std::string name, Scene& scene, Transform* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name), scene));
    GameObject& ref = *obj;
    ref._seq = _nextSeq++;
    scene._objects.push_back(std::move(obj));
    // The transform does not go through Register: it joins no callback list and is not counted in
    // _componentCount. DestroyNow relies on this when it lowers the count.
    auto t = std::make_unique<Transform>();
    Transform& tr = *t;
    tr._gameObject = &ref;
    tr._seq = _nextSeq++;
    // A transform has no behaviour of its own: it counts as woken and started.
    tr._awoken = tr._started = tr._enableCalled = true;
    ref._components.push_back(std::move(t));
    ref._transform = &tr;
    if (parent) {
        tr._parent = parent;
        parent->_children.push_back(&tr);
        // Inherited directly, without ApplyActive, because there are no components to notify yet.
        // Under an inactive parent, components added later stay asleep until the branch is
        // activated.
        ref._activeInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return ref;
}

// Entries are appended in creation order with a rising seq, so the update lists need no sorting.
// The callbacks mask decides which lists the component joins; one with no bits set still wakes and
// starts.
void World::Register(Component& c, uint8_t callbacks) {
    c._seq = _nextSeq++;
    c._callbacks = callbacks;
    ++_componentCount;
    Listed l{&c, c.id(), c._seq};
    if (callbacks & kHasUpdate) _updates.push_back(l);
    if (callbacks & kHasLateUpdate) _lateUpdates.push_back(l);
    if (callbacks & kHasFixedUpdate) _fixedUpdates.push_back(l);
    // Not woken now: ApplyActive wakes it the first time its object becomes active.
    if (!c.gameObject().activeInHierarchy()) return;
    if (building()) {
        _pendingWake.push_back(l);
    } else {
        WakeComponent(c);
    }
}

void World::BeginBuild() { ++_buildDepth; }

// Builds nest, and only the outermost end wakes anything. A template instantiated inside a scene
// build therefore wakes with the rest of that scene.
void World::EndBuild() {
    assert(_buildDepth > 0 && "EndBuild without BeginBuild");
    if (--_buildDepth > 0) return;
    while (!_pendingWake.empty()) {
        _wakeBatch.swap(_pendingWake);
        for (const Listed& l : _wakeBatch) {
            if (!Object::IsAlive(l.id)) continue;
            Component& c = *l.c;
            // Checked again because things may have changed since queueing. The object may have
            // been switched off, in which case a later activation wakes it, or switched off and on
            // during the build, which queues the component twice.
            if (!c._awoken && !c._destroyed && c.gameObject().activeInHierarchy()) WakeComponent(c);
        }
        _wakeBatch.clear();
    }
}

// The flag is set before Awake runs, so an activation change made inside Awake cannot wake the
// component a second time.
void World::WakeComponent(Component& c) {
    c._awoken = true;
    // Copied first, because Awake may destroy the component and c must then not be touched.
    ObjectId id = c.id();
    c.Awake();
    if (!Object::IsAlive(id)) return;
    if (c._enabled && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

// Does nothing unless every condition for being enabled holds, so callers may call it freely.
// _enableCalled pairs the callbacks: one OnEnable, then at most one OnDisable, before the next
// OnEnable.
void World::EnableComponent(Component& c) {
    if (!c._enabled || !c._awoken || c._enableCalled || c._destroyed || !c.gameObject().activeInHierarchy()) return;
    c._enableCalled = true;
    c.OnEnable();
    // A component toggled off and on before its first Start keeps its single queue entry, and one
    // that has started is not queued again.
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.push_back({&c, c.id(), c._seq});
    }
}

void World::DisableComponent(Component& c) {
    // A component that never got OnEnable gets no OnDisable either.
    if (!c._enableCalled) return;
    c._enableCalled = false;
    c.OnDisable();
}

// ----- Activation and hierarchy ---------------------------------------------------------------

void World::GameObjectActivationChanged(GameObject& obj) {
    Transform* p = obj.transform().parent();
    // A root has no parent to inherit from and is treated as if it had an active one.
    ApplyActive(obj, p ? p->gameObject().activeInHierarchy() : true);
}

// Keeps the rule that an object is active in the hierarchy only if its own flag and its parent's
// state are both set. The walk ends where the result does not change: activating a parent leaves a
// child whose own flag is off, and everything below that child, untouched.
void World::ApplyActive(GameObject& obj, bool parentActive) {
    bool now = obj._activeSelf && parentActive;
    if (now == obj._activeInHierarchy) return;
    obj._activeInHierarchy = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < obj._components.size(); ++i) {
        Component& c = *obj._components[i];
        if (c._destroyed) continue;
        if (now) {
            if (!c._awoken) {
                if (building()) {
                    _pendingWake.push_back({&c, c.id(), c._seq});
                } else {
                    WakeComponent(c);
                }
            } else {
                EnableComponent(c);
            }
        } else {
            DisableComponent(c);
            // Deactivating the object ends its components' routines; DisableComponent alone does
            // not. The 0 means all routines of this owner, since real ids start at 1.
            StopRoutines(&c, 0);
        }
        // The nested call has already applied the newer state to the components and children, so
        // carrying on with the old value would undo it.
        if (obj._activeInHierarchy != now) return;  // a callback toggled it again
    }
    // By index, without copying: activation happens during rounds and must not allocate.
    const auto& kids = obj.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) ApplyActive(kids[i]->gameObject(), now);
}

void World::GameObjectReparented(GameObject& obj) {
    Transform* p = obj.transform().parent();
    // A child must live in the same scene as its parent, or a scene teardown would split the tree.
    // The move comes before ApplyActive so callbacks see the new scene. An object detached to
    // become a root stays in the scene it is in.
    if (p && &p->gameObject().scene() != &obj.scene()) MoveToScene(obj, p->gameObject().scene());
    ApplyActive(obj, p ? p->gameObject().activeInHierarchy() : true);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    // The list grows while it is walked, which collects the whole subtree with parents ahead of
    // their children.
    std::vector<GameObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* k : subtree[i]->transform().children()) subtree.push_back(&k->gameObject());
    }
    for (GameObject* o : subtree) {
        Scene& from = *o->_scene;
        if (&from == &scene) continue;
        auto it = std::find_if(from._objects.begin(), from._objects.end(), [&](const auto& u) { return u.get() == o; });
        if (it == from._objects.end()) continue;
        // Only the owning pointer moves. The object keeps its address, so transforms, list entries
        // and references to it stay valid.
        scene._objects.push_back(std::move(*it));
        from._objects.erase(it);
        o->_scene = &scene;
    }
}

void World::MarkPersistent(GameObject& obj) {
    // The whole tree moves, not just obj, because a child may not sit in a different scene from
    // its parent.
    GameObject& root = obj.transform().root().gameObject();
    MoveToScene(root, *_persistent);
}

// ----- Frame ----------------------------------------------------------------------------------

void World::Frame(float dt) {
    // A negative dt becomes 0 and a 1 second stall becomes 1/3 second. Unscaled time uses the
    // clamped value too, so it falls behind realtimeSinceStartup after a long stall.
    dt = std::clamp(dt, 0.0f, kMaxDeltaTime);
    ++_frameCount;
    _unscaledDeltaTime = dt;
    // With a time scale of 0 this is 0: updates and rendering go on, but game time stands still
    // and no new fixed time builds up.
    _deltaTime = dt * _timeScale;
    _unscaledTime += dt;
    _time += _deltaTime;

    // Systems are walked by index: a callback may make a system on first use (the render
    // registry when an effect spawns from a contact), and that insert moves the others.

    // 1. platform input
    NativeMessages::DeliverPending();
    if (WebRequests* web = Platform::webRequests()) web->Poll();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnInput();

    // 2. starts
    RunStarts();

    // 3. physics steps
    _fixedAccumulator += _deltaTime;
    double fixedTimeAtFrame = _fixedTime;
    (void)fixedTimeAtFrame;
    // A frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 into the next frame. The
    // clamp on dt bounds the catch-up: at time scale 1 and the default step, a frame runs at most
    // about 17 steps.
    while (_fixedAccumulator + kTimeEpsilon >= _fixedDeltaTime && _fixedDeltaTime > 0.0f) {
        _fixedAccumulator -= _fixedDeltaTime;
        _fixedTime += _fixedDeltaTime;
        ++_fixedStepCount;
        // While set, Time::deltaTime and Time::time report the fixed step and fixed time, both in
        // FixedUpdate and in the systems' OnFixedStep.
        _inFixedStep = true;
        RunList(_fixedUpdates, &Component::FixedUpdate);
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFixedStep(_fixedDeltaTime);
        // Cleared before the routines, so a routine resumed after a step reads the frame's delta
        // and time.
        _inFixedStep = false;
        RunFixedRoutines();
    }

    // 4. updates
    RunList(_updates, &Component::Update);

    // 5. scheduled calls, then routines
    RunInvokes();
    RunRoutines();

    // 6. late updates
    RunList(_lateUpdates, &Component::LateUpdate);

    // 7. tweens, render
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnLateFrame(_deltaTime);
    // A separate loop, so every system has finished OnLateFrame before the first one renders.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnRender();

    // 8. destructions, then a scene switch
    for (auto& d : _delayedDestroys) {
        if (d.due <= _time + kTimeEpsilon) {
            if (Object* o = Object::Resolve(d.id)) MarkForDestroy(*o);
            // An empty id marks the entry as handled, and the erase below drops it. Entries whose
            // object is already gone are dropped the same way once due.
            d.id = {};
        }
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return d.id.generation == 0; });
    FlushDestroys();
    // At most one switch per frame. A load requested while this one is being carried out waits for
    // the next frame's end.
    if (_requestedScene >= 0) SwitchScene();
    // Swept here because no list is being walked at this point; removing entries inside RunList
    // would shift the ones still to run.
    if (_sweepNeeded) {
        Sweep(_updates);
        Sweep(_lateUpdates);
        Sweep(_fixedUpdates);
        _sweepNeeded = false;
    }
}

void World::RunStarts() {
    while (!_startQueue.empty()) {
        _startBatch.swap(_startQueue);
        // The queue is in the order of enabling, so it is sorted back to creation order: queued as
        // 7, 3 it starts 3 first. The order holds within a batch only; components queued by a
        // Start come in the next batch.
        std::sort(_startBatch.begin(), _startBatch.end(), [](const Listed& a, const Listed& b) { return a.seq < b.seq; });
        for (const Listed& l : _startBatch) {
            if (!Object::IsAlive(l.id)) continue;
            Component& c = *l.c;
            // Cleared before the checks, so a component skipped for being disabled can be queued
            // again by EnableComponent.
            c._startQueued = false;
            if (c._started || !c._enableCalled || c._destroyed) continue;  // re-queued when enabled again
            c._started = true;
            c.Start();
        }
        _startBatch.clear();
    }
}

void World::RunList(std::vector<Listed>& list, void (Component::*fn)()) {
    // The length is fixed up front, so components registered by a callback are not visited in this
    // pass.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, because a callback that creates a component may make the vector reallocate.
        const Listed l = list[i];
        if (!Object::IsAlive(l.id)) {
            _sweepNeeded = true;
            continue;
        }
        Component& c = *l.c;
        // A component created after RunStarts has not started yet, so its first call comes in the
        // next frame. Components waiting for destruction are still called until the flush.
        if (!c._started || !c._enableCalled) continue;
        (c.*fn)();
    }
}

void World::Sweep(std::vector<Listed>& list) {
    std::erase_if(list, [](const Listed& l) { return !Object::IsAlive(l.id); });
}

// ----- Scheduled calls ------------------------------------------------------------------------

void World::RunInvokes() {
    // Calls scheduled during this pass are first looked at in the next frame, even when already
    // due.
    const size_t n = _invokes.size();
    bool anyDead = false;
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry& e = _invokes[i];
        if (e.dead) {
            anyDead = true;
            continue;
        }
        if (!Object::IsAlive(e.ownerId)) {
            e.dead = true;
            anyDead = true;
            continue;
        }
        if (_time + kTimeEpsilon < e.due) continue;
        if (e.repeat < 0.0f) {
            e.dead = true;
            anyDead = true;
            std::function<void()> fn = std::move(e.fn);
            fn();
        } else {
            // Counts from the previous due time and not from now, so the rhythm does not drift.
            // With an interval of 0.1 and a due time of 1.0, a frame at 1.35 calls once and sets
            // 1.1; the missed calls follow one per frame. The lower bound keeps an interval of 0
            // moving forward.
            e.due += std::max(e.repeat, 1e-4f);
            e.fn();  // deque: e stays valid while the call schedules more
        }
    }
    if (anyDead) std::erase_if(_invokes, [](const InvokeEntry& e) { return e.dead; });
}

// ----- Routines -------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine r) {
    if (!r.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" + owner.name() + "' is inactive!");
        return {};
    }
    uint64_t id = _nextRoutineId++;
    // Release hands over the coroutine frame, so from here the World must destroy it.
    _routines.push_back({r.Release(), &owner, owner.id(), id});
    // The body runs at once up to its first suspension, before the caller gets the handle back. It
    // may already have finished by then.
    Resume(_routines.back());
    return {id};
}

bool World::RoutineReady(const RoutinePromise& p) const {
    switch (p.wait) {
        case WaitKind::None: return true;
        // Strictly greater: a wait begun in frame 5 resumes in frame 6.
        case WaitKind::Frame: return _frameCount > p.frame;
        case WaitKind::Seconds: return _time + kTimeEpsilon >= p.until;
        case WaitKind::Realtime: return _unscaledTime + kTimeEpsilon >= p.until;
        // Called each time RunRoutines looks at the routine, so the condition should be cheap.
        case WaitKind::Until: return !p.predicate || p.predicate();
        case WaitKind::Async: return !p.op || p.op->isDone();
        case WaitKind::FixedStep: return false;  // resumed inside the physics steps
    }
    return true;
}

void World::Resume(RoutineEntry& e) {
    Routine::Handle h = e.h;
    RoutinePromise& p = h.promise();
    // Resumes nest, since a running routine may start another. The outer routine's values are
    // saved here and put back afterwards.
    double savedLogical = _logicalTime;
    uint64_t savedRunning = _runningRoutine;
    bool savedStop = _stopRunning;
    // Carries the exact due time into the next timed wait. If a wait due at 1.0 is resumed at
    // 1.03, a following wait of 0.1 ends at 1.1 and not 1.13, so repeated waits do not drift.
    if (p.wait == WaitKind::Seconds) _logicalTime = p.until;
    // The old wait must be cleared before resuming, because the body sets its next one during
    // h.resume().
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    p.op.reset();
    _runningRoutine = e.id;
    _stopRunning = false;
    h.resume();
    // Set by StopRoutines when the routine stopped itself. A coroutine cannot be destroyed while
    // it is running, so that happens here, after it has suspended.
    bool stop = _stopRunning;
    _runningRoutine = savedRunning;
    _stopRunning = savedStop;
    _logicalTime = savedLogical;
    if (p.done || stop) {
        h.destroy();
        // e may have moved only if the deque was erased from, which never happens mid-frame.
        e.h = {};
    }
}

void World::RunRoutines() {
    // Routines started during this pass have already run to their first wait and are next looked
    // at in the following frame.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = _routines[i];
        if (!e.h) continue;
        if (!Object::IsAlive(e.ownerId)) {
            e.h.destroy();
            e.h = {};
            continue;
        }
        if (e.h.promise().wait == WaitKind::FixedStep || !RoutineReady(e.h.promise())) continue;
        Resume(e);
    }
    // Stopped and finished entries only have their handle emptied until now, so references held by
    // a running Resume stay valid.
    std::erase_if(_routines, [](const RoutineEntry& e) { return !e.h; });
}

void World::RunFixedRoutines() {
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = _routines[i];
        if (!e.h || e.h.promise().wait != WaitKind::FixedStep) continue;
        if (!Object::IsAlive(e.ownerId)) continue;
        // A wait begun during step 12 records 12 and resumes after step 13, not after the step it
        // began in.
        if (_fixedStepCount > e.h.promise().frame) Resume(e);
    }
}

// An onlyId of 0 stops every routine of the owner. Entries stay in the deque with an empty handle,
// so this may be called while routines are being walked.
void World::StopRoutines(const Component* owner, uint64_t onlyId) {
    for (auto& e : _routines) {
        if (!e.h || e.owner != owner || (onlyId && e.id != onlyId)) continue;
        if (e.id == _runningRoutine) {
            _stopRunning = true;  // destroyed when it next suspends
            continue;
        }
        e.h.destroy();
        e.h = {};
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    World& w = World::Current();
    RoutinePromise& p = h.promise();
    // Negative means no timed wait is being resumed, and the wait then counts from the current
    // frame time.
    double from = w._logicalTime >= 0.0 ? w._logicalTime : w._time;
    p.wait = WaitKind::Seconds;
    p.until = from + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    World& w = World::Current();
    h.promise().wait = WaitKind::Realtime;
    // No due time is carried over here, unlike WaitForSeconds: a routine resumed late starts its
    // next wait from the late frame.
    h.promise().until = w._unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Frame;
    h.promise().frame = World::Current()._frameCount;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::FixedStep;
    h.promise().frame = World::Current()._fixedStepCount;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::Until;
    // The promise owns the condition, and with it anything it captured, until the routine resumes.
    h.promise().predicate = std::move(predicate);
}

// A null or finished operation does not suspend the routine at all; it runs on within the same
// resume.
bool WaitForAsync::await_ready() const noexcept { return !op || op->isDone(); }

void WaitForAsync::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::Async;
    h.promise().op = std::move(op);
}

// ----- Destruction ----------------------------------------------------------------------------

void World::RequestDestroy(Object& obj, float delay) {
    if (delay > 0.0f) {
        // The delay counts scaled game time: 2 seconds at a time scale of 0.5 take 4. Kept by id,
        // so the object may be destroyed earlier by other means.
        _delayedDestroys.push_back({obj.id(), _time + delay});
        return;
    }
    MarkForDestroy(obj);
}

// Only flags and queues; callbacks and freeing happen in FlushDestroys. The pending flag keeps a
// second request from queueing the same object twice.
void World::MarkForDestroy(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        if (go->_destroyPending) return;
        go->_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not allowed.");
            return;
        }
        if (c->_destroyPending) return;
        c->_destroyPending = true;
    }
    _pendingDestroys.push_back(obj.id());
}

void World::FlushDestroys() {
    // Repeats because OnDestroy may queue more objects, and these go in the same flush.
    while (!_pendingDestroys.empty()) {
        _destroyBatch.swap(_pendingDestroys);
        for (ObjectId id : _destroyBatch) {
            // Resolved by id because an earlier entry may have freed this one, such as a child
            // queued together with its parent.
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
        _destroyBatch.clear();
    }
}

void World::DestroyNow(GameObject& root) {
    // OnDestroy may destroy other objects at once (DestroyImmediate): nested calls get their own
    // list; the outermost reuses the member one.
    if (root._tearingDown) return;
    std::vector<GameObject*> nestedList;
    std::vector<GameObject*>& doomed = _destroyDepth++ == 0 ? _doomed : nestedList;
    doomed.clear();
    doomed.push_back(&root);
    // Collects the subtree with parents before children; the freeing loop below walks it backwards
    // for that reason.
    for (size_t i = 0; i < doomed.size(); ++i) {
        for (Transform* k : doomed[i]->transform().children()) doomed.push_back(&k->gameObject());
    }
    // OnDisable for everything, then OnDestroy for everything that woke.
    for (GameObject* o : doomed) {
        o->_destroyPending = true;
        // Set on the whole subtree before the first callback, so a DestroyNow on one of these
        // objects from OnDisable or OnDestroy returns at once.
        o->_tearingDown = true;
    }
    for (GameObject* o : doomed) {
        for (size_t i = 0; i < o->_components.size(); ++i) DisableComponent(*o->_components[i]);
    }
    for (GameObject* o : doomed) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._destroyed) continue;
            // Set before OnDestroy, so a callback that destroys its own component does not run the
            // destruction twice.
            c._destroyed = true;
            if (c._awoken && !dynamic_cast<Transform*>(&c)) c.OnDestroy();
        }
    }
    for (GameObject* o : doomed) {
        // Done after the callbacks, so routines they started are stopped as well.
        for (auto& c : o->_components) StopRoutines(c.get(), 0);
    }
    // Only the root has to be unlinked, since its descendants' parents are freed with them.
    if (Transform* p = root.transform()._parent) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), &root.transform()), sib.end());
        root.transform()._parent = nullptr;
    }
    // A child added during the callbacks was not on the list: it goes at the end of the frame.
    // Found before anything is freed, since the children lists still name freed children below.
    for (GameObject* o : doomed) {
        for (Transform* late : o->_transform->_children) {
            if (late->gameObject()._tearingDown) continue;
            late->_parent = nullptr;
            MarkForDestroy(late->gameObject());
        }
    }
    // Free children before parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* o = *it;
        // Minus one for the transform, which Register did not count.
        _componentCount -= o->_components.size() - 1;
        Scene& s = *o->_scene;
        auto pos = std::find_if(s._objects.begin(), s._objects.end(), [&](const auto& u) { return u.get() == o; });
        if (pos != s._objects.end()) {
            // Taken out of the scene's list before it is freed, so the list no longer holds the
            // object while its destructor runs.
            std::unique_ptr<GameObject> owned = std::move(*pos);
            s._objects.erase(pos);
            // The children were freed in earlier rounds, so these pointers are stale and must be
            // gone before the destructor runs.
            owned->_transform->_children.clear();
            owned.reset();
        }
    }
    doomed.clear();
    --_destroyDepth;
    _sweepNeeded = true;
}

// Callers keep transforms away from here: an object needs its transform for as long as it lives.
void World::DestroyComponentNow(Component& c) {
    GameObject& o = c.gameObject();
    if (c._destroyed) return;
    DisableComponent(c);
    c._destroyed = true;
    if (c._awoken) c.OnDestroy();
    StopRoutines(&c, 0);
    auto& comps = o._components;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& u) { return u.get() == &c; });
    if (it != comps.end()) {
        // Removed from the object's list first and freed at the end of this block; c must not be
        // used after that.
        std::unique_ptr<Component> owned = std::move(*it);
        comps.erase(it);
        --_componentCount;
    }
    _sweepNeeded = true;
}

// ----- Scenes ---------------------------------------------------------------------------------

void World::TearDownScene(Scene& scene) {
    // Marking the roots is enough, because DestroyNow takes each one's whole subtree.
    for (GameObject* root : scene.GetRootGameObjects()) MarkForDestroy(*root);
    FlushDestroys();
}

void World::SwitchScene() {
    int index = _requestedScene;
    // Reset before anything runs, so a load requested by a callback during the switch is kept and
    // not overwritten.
    _requestedScene = -1;
    TearDownScene(*_active);
    BuildScene(index);
    auto ops = std::move(_sceneOps);
    // The finished operations were moved out first, so a completion callback that starts another
    // load adds to a fresh list.
    _sceneOps.clear();
    for (auto& op : ops) op->Complete();
}

void World::BuildScene(int index) {
    // The index is not checked here; LoadSceneNow and the SceneManager loaders check it before
    // storing a request.
    const SceneEntry& entry = _buildList[static_cast<size_t>(index)];
    _active = std::make_unique<Scene>(entry.name, index);
    _building = _active.get();
    // Holds back Awake until the builder has returned, so components wake with the whole scene in
    // place.
    BeginBuild();
    if (entry.build) entry.build(*_active);
    _building = nullptr;
    EndBuild();
    SceneLoadedEvent().Raise(*_active);
}

bool World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) return false;
    _requestedScene = buildIndex;
    // Tears down the current scene before returning, so references to its objects are invalid
    // afterwards. Call it between frames, not from a component.
    SwitchScene();
    return true;
}

void World::RaiseApplicationQuit() {
    if (_quitRaised) return;
    _quitRaised = true;
    // Gathered first, because a handler may create or destroy objects while the scenes' lists are
    // being walked. Woken components on inactive objects are included.
    std::vector<Listed> all;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o._components) {
            if (c->_awoken && !c->_destroyed) all.push_back({c.get(), c->id(), c->_seq});
        }
    });
    for (const Listed& l : all) {
        if (Object::IsAlive(l.id)) l.c->OnApplicationQuit();
    }
    QuitEvent().Raise();
}

// ----- Static helpers -------------------------------------------------------------------------

GameObject& Instantiate(const Template& tmpl) {
    World& w = World::Current();
    w.BeginBuild();
    GameObject& root = tmpl();
    w.EndBuild();
    return root;
}

GameObject& Instantiate(const Template& tmpl, Transform* parent) {
    World& w = World::Current();
    w.BeginBuild();
    GameObject& root = tmpl();
    // Parented before EndBuild, so components wake under their final parent and stay asleep if it
    // is inactive.
    if (parent) root.transform().SetParent(parent, false);
    w.EndBuild();
    return root;
}

GameObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    World& w = World::Current();
    w.BeginBuild();
    GameObject& root = tmpl();
    if (parent) root.transform().SetParent(parent, false);
    // Placed after parenting and before EndBuild, so Awake already sees the final position and
    // rotation.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    w.EndBuild();
    return root;
}

void Destroy(Object* obj, float delaySeconds) {
    // Without a World the request is dropped, which lets late cleanup code call this after
    // shutdown.
    if (!obj || !World::HasCurrent()) return;
    World::Current().RequestDestroy(*obj, delaySeconds);
}

// Runs the callbacks and frees the object before returning, so the caller's pointer is dead
// afterwards. Transforms are ignored without the error that Destroy logs.
void DestroyImmediate(Object* obj) {
    if (!obj) return;
    World& w = World::Current();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        w.DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (!dynamic_cast<Transform*>(c)) w.DestroyComponentNow(*c);
    }
}

void DontDestroyOnLoad(GameObject& obj) { World::Current().MarkPersistent(obj); }

// ----- Time, Application, SceneManager --------------------------------------------------------

float Time::deltaTime() {
    const World& w = World::Current();
    return w._inFixedStep ? w._fixedDeltaTime : w._deltaTime;
}
float Time::unscaledDeltaTime() { return World::Current()._unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::Current()._fixedDeltaTime; }
// The lower bound keeps the step loop in Frame finite; at 0.0001 a full 1/3 second frame already
// takes about 3333 steps.
void Time::SetFixedDeltaTime(float s) { World::Current()._fixedDeltaTime = std::max(s, 1e-4f); }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const World& w = World::Current();
    // Fixed time moves in whole steps and usually trails the frame time by the remainder left in
    // the accumulator.
    return w._inFixedStep ? w._fixedTime : w._time;
}
float Time::unscaledTime() { return static_cast<float>(World::Current()._unscaledTime); }
float Time::realtimeSinceStartup() {
    // Reads the clock on each call, so unlike the other times it changes within a frame.
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_startClock).count();
}
float Time::timeScale() { return World::Current()._timeScale; }
void Time::SetTimeScale(float s) { World::Current()._timeScale = std::max(0.0f, s); }
int64_t Time::frameCount() { return World::Current()._frameCount; }
bool Time::inFixedTimeStep() { return World::Current()._inFixedStep; }

int Application::targetFrameRate() { return World::Current()._targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Current()._targetFrameRate = fps; }
void Application::Quit(int exitStatus) {
    World& w = World::Current();
    // Quit(0), then Quit(3), then Quit(5) leaves 3.
    if (w._exitStatus == 0) w._exitStatus = exitStatus;
    w.RaiseApplicationQuit();
    // Set after the quit callbacks have run. Frame does not look at it; it is exposed through
    // quitRequested().
    w._quitRequested = true;
}
int Application::exitStatus() { return World::HasCurrent() ? World::Current()._exitStatus : 0; }
bool Application::isQuitting() { return World::HasCurrent() && World::Current()._quitRaised; }
Event<>& Application::quitting() { return QuitEvent(); }

void SceneManager::LoadScene(int buildIndex) {
    World& w = World::Current();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(w._buildList.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list.");
        return;
    }
    // Only one request is held, so the last one made in a frame wins.
    w._requestedScene = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    World& w = World::Current();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(w._buildList.size())) {
        LoadScene(buildIndex);  // logs the error
        return op;              // never completes, like a load that cannot happen
    }
    w._requestedScene = buildIndex;
    // Stays at 0.9 until the switch calls Complete, which sets it to 1.
    op->SetProgress(0.9f);
    w._sceneOps.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

Scene& SceneManager::GetActiveScene() { return World::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Current()._buildList.size()); }

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = World::Current()._buildList;
    for (size_t i = 0; i < list.size(); ++i) {
        // Exact match; if two entries share a name, the first is found.
        if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    const auto& list = World::Current()._buildList;
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)].name;
}

Event<Scene&>& SceneManager::sceneLoaded() { return SceneLoadedEvent(); }

}  // namespace engine
