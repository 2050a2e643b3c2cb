#pragma once
// The World runs frames: it owns the scenes, the per-frame lists, the start queue, routines,
// scheduled calls and pending destructions, and the engine systems (physics, tweens, renderer)
// that hook into the frame.
//
// One frame:
//   1. platform input (systems' OnInput; native messages are delivered here)
//   2. Start of every component that has not started yet, in creation order, repeated until
//      none is left (objects created inside a Start also start in this frame)
//   3. 0..n fixed steps of Time::fixedDeltaTime: every FixedUpdate, then each system's
//      OnFixedStep (the physics step and its contact callbacks)
//   4. Update of every enabled component of every active object, in creation order
//   5. due scheduled calls, then due routines
//   6. LateUpdate
//   7. systems' OnLateFrame (tweens advance), then OnRender
//   8. pending destructions, then a requested scene switch
//
// Design decisions:
// - One World is current at a time (World::Current()); the static helpers (Instantiate,
//   Destroy, Find..., Time, SceneManager) act on it, so game code reads like component code
//   everywhere.
// - Components are listed per callback at creation; dead entries are skipped by id check and
//   swept after the loop, so nothing allocates per frame in steady state.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

// ----- Scenes ---------------------------------------------------------------------------------

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isPersistent() const { return _buildIndex == kPersistentIndex; }
    bool isValid() const { return _buildIndex >= 0; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

    static constexpr int kPersistentIndex = -2;  // the untitled start scene is -1

private:
    friend class World;
    friend class GameObject;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

// A load that completes later (scene loads, web requests, downloads).
class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _progress; }
    // Runs at once when already done.
    void OnCompleted(std::function<void()> fn) {
        if (_done) {
            fn();
        } else {
            _completed.push_back(std::move(fn));
        }
    }
    void SetProgress(float p) { _progress = p; }
    void Complete() {
        if (_done) return;
        _done = true;
        _progress = 1.0f;
        auto callbacks = std::move(_completed);
        for (auto& fn : callbacks) fn();
    }

private:
    bool _done = false;
    float _progress = 0.0f;
    std::vector<std::function<void()>> _completed;
};

// ----- Engine systems -------------------------------------------------------------------------

// A subsystem that hooks into the frame. Systems are owned by the World and destroyed after the
// scenes are torn down.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnLateFrame(float /*dt*/) {}
    virtual void OnRender() {}
    // Order among systems (lower first): physics 100, tweens 200, audio 300, renderer 900.
    virtual int order() const { return 500; }
};

// ----- Time -----------------------------------------------------------------------------------

class Time {
public:
    static float deltaTime();          // frame time, or the fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float time();               // seconds since the world started (scaled)
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static bool inFixedTimeStep();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Raises OnApplicationQuit on every live component, then asks the runtime to stop. A non-zero
    // exit status (a start stopped by a damaged data file, say) is what the process exits with;
    // the first non-zero status asked for wins.
    static void Quit(int exitStatus = 0);
    static int exitStatus();
    static bool isQuitting();
    static Event<>& quitting();
};

class SceneManager {
public:
    // The switch happens at the end of the frame and replaces the current scene; objects
    // marked to survive loads are kept.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    // Same switch; the operation completes once the new scene is built.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    static int GetBuildIndexByName(std::string_view name);  // -1 when unknown
    static std::string GetSceneNameByBuildIndex(int index); // empty when unknown
    // Raised after a scene was built (its objects awake, not started yet).
    static Event<Scene&>& sceneLoaded();
};

// ----- World ----------------------------------------------------------------------------------

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    void SetBuildList(std::vector<SceneEntry> scenes) { _buildList = std::move(scenes); }
    const std::vector<SceneEntry>& buildList() const { return _buildList; }
    // Builds a scene of the build list now (used at start-up); false when unknown.
    bool LoadSceneNow(int buildIndex);

    // Runs one frame of dt seconds.
    void Frame(float dt);

    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    Scene* buildScene() { return _building ? _building : _active.get(); }

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        _systemsByType[std::type_index(typeid(T))] = sys.get();
        InsertSystem(std::move(sys));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = _systemsByType.find(std::type_index(typeid(T)));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Gets the system, creating it on first use.
    template <typename T>
    T& System() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>();
    }

    // Template and scene builds: components of objects created inside wake when the outermost
    // build ends, so a builder can set fields first.
    void BeginBuild();
    void EndBuild();
    bool building() const { return _buildDepth > 0; }

    void RequestDestroy(Object& obj, float delay);
    GameObject& CreateObject(std::string name, Scene& scene, Transform* parent);
    void GameObjectActivationChanged(GameObject& obj);
    // Keeps scene membership and active state right after a Transform changed its parent.
    void GameObjectReparented(GameObject& obj);
    void MarkPersistent(GameObject& obj);
    bool quitRequested() const { return _quitRequested; }
    int exitStatus() const { return _exitStatus; }
    void RaiseApplicationQuit();

    // Every live object of every scene, in creation order within each scene (persistent first).
    template <typename F>
    void ForEachObject(F&& f) const {
        for (Scene* s : {_persistent.get(), _active.get()}) {
            if (!s) continue;
            for (const auto& o : s->_objects) f(*o);
        }
    }

    int64_t frameCount() const { return _frameCount; }
    int liveComponentCount() const { return static_cast<int>(_componentCount); }

private:
    friend class GameObject;
    friend class Component;
    friend class Time;
    friend class Application;
    friend class SceneManager;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct NextFrame;
    friend struct WaitUntil;
    friend struct WaitForAsync;
    friend struct WaitForFixedUpdate;
    friend void DestroyImmediate(Object* obj);

    struct Listed {
        Component* c;
        ObjectId id;
        uint64_t seq;
    };
    struct RoutineEntry {
        Routine::Handle h;
        Component* owner;
        ObjectId ownerId;
        uint64_t id;
    };
    struct InvokeEntry {
        Component* owner;
        ObjectId ownerId;
        InvokeKey key;
        std::function<void()> fn;
        double due;
        float repeat;  // < 0: once
        bool dead;
    };
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };

    void InsertSystem(std::unique_ptr<EngineSystem> sys);
    void Register(Component& c, uint8_t callbacks);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ApplyActive(GameObject& obj, bool parentActive);
    void MoveToScene(GameObject& root, Scene& scene);
    void MarkForDestroy(Object& obj);
    void RunFixedRoutines();
    void RunStarts();
    void RunList(std::vector<Listed>& list, void (Component::*fn)());
    void Sweep(std::vector<Listed>& list);
    void RunInvokes();
    void RunRoutines();
    bool RoutineReady(const RoutinePromise& p) const;
    void Resume(RoutineEntry& e);
    RoutineHandle StartRoutine(Component& owner, Routine r);
    void StopRoutines(const Component* owner, uint64_t onlyId);
    void FlushDestroys();
    void DestroyNow(GameObject& obj);
    void DestroyComponentNow(Component& c);
    void SwitchScene();
    void BuildScene(int buildIndex);
    void TearDownScene(Scene& scene);

    std::vector<SceneEntry> _buildList;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    Scene* _building = nullptr;

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;

    std::vector<Listed> _updates, _lateUpdates, _fixedUpdates;
    std::vector<Listed> _startQueue, _startBatch;
    // Deques: entries are added while others run, and references must stay valid.
    std::deque<RoutineEntry> _routines;
    std::deque<InvokeEntry> _invokes;
    uint64_t _runningRoutine = 0;
    bool _stopRunning = false;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<ObjectId> _pendingDestroys, _destroyBatch;
    std::vector<Listed> _pendingWake, _wakeBatch;
    std::vector<GameObject*> _doomed;
    int _destroyDepth = 0;
    uint64_t _nextSeq = 1;
    int64_t _fixedStepCount = 0;
    std::vector<std::shared_ptr<AsyncOperation>> _sceneOps;
    int _requestedScene = -1;
    int _buildDepth = 0;
    bool _quitRequested = false;
    int _exitStatus = 0;
    bool _quitRaised = false;
    bool _sweepNeeded = false;
    uint64_t _nextRoutineId = 1;
    size_t _componentCount = 0;

    // Time
    int64_t _frameCount = 0;
    double _time = 0, _unscaledTime = 0, _fixedTime = 0, _fixedAccumulator = 0;
    float _deltaTime = 0, _unscaledDeltaTime = 0, _fixedDeltaTime = 0.02f, _timeScale = 1.0f;
    bool _inFixedStep = false;
    int _targetFrameRate = -1;
    double _logicalTime = -1.0;  // set while a routine resumes from a timed wait
};

// ----- Static helpers for component code ------------------------------------------------------

// A template is a factory that builds an object tree (in the scene being built) and returns its
// root.
using Template = std::function<GameObject&()>;

GameObject& Instantiate(const Template& tmpl);
GameObject& Instantiate(const Template& tmpl, Transform* parent);
GameObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Takes effect at the end of the frame (after delaySeconds, if given); children go with their
// parent. Destroying twice, or destroying null, is harmless.
void Destroy(Object* obj, float delaySeconds = 0.0f);
inline void Destroy(Object& obj, float delaySeconds = 0.0f) { Destroy(&obj, delaySeconds); }
void DestroyImmediate(Object* obj);
// Keeps the object (its root, with every child) alive across scene loads.
void DontDestroyOnLoad(GameObject& obj);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        if (found || (!includeInactive && !o.activeInHierarchy()) || o.destroyPending()) return;
        for (const auto& c : o.components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                return;
            }
        }
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Current().ForEachObject([&](GameObject& o) {
        if ((!includeInactive && !o.activeInHierarchy()) || o.destroyPending()) return;
        for (const auto& c : o.components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    });
    return out;
}

}  // namespace engine
