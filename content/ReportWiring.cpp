// Which game events the run report records, and the karts section: per kart its name, the
// distance it travelled, the top speed it reached and whether it is started (driving) at the
// end, and how far it turned each way (degrees of heading, summed). Each module's events are added here as the module lands.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/Countdown.h"
#include "game/flow/MatchTimer.h"
#include "game/karts/KartController.h"

namespace content {
namespace {

// Follows every kart of the active scene frame by frame. It survives scene loads and picks up
// the karts of each new scene in the first frame after it was built (the level build creates
// them in its start step).
class KartTracker final : public engine::Component {
public:
    struct Track {
        engine::Ptr<moorgame::KartController> kart;
        std::string name;
        engine::Vector3 last;
        double distance = 0.0;  // metres along the kart's path
        float topSpeed = 0.0f;  // metres per second
        bool started = false;
        engine::Vector3 lastForward;
        double turnedLeft = 0.0;   // degrees of heading turned to the left, summed
        double turnedRight = 0.0;
    };

    // Faster than any kart drives: a jump this large in one frame is a teleport (a respawn),
    // not travel.
    static constexpr float kTeleportSpeed = 80.0f;

    std::vector<Track> tracks;

    void Awake() override {
        _sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene&) { _rescan = true; });
    }

    void LateUpdate() override {
        if (_rescan) Rescan();
        float dt = engine::Time::deltaTime();
        for (Track& t : tracks) {
            moorgame::KartController* kart = t.kart.get();
            if (!kart) continue;  // gone (out of lives): its numbers stay as they were
            engine::Vector3 pos = kart->transform().position();
            float step = engine::Vector3::Distance(pos, t.last);
            t.last = pos;
            if (dt > 0.0f && step / dt < kTeleportSpeed) t.distance += step;
            // Speed from the sphere's velocity: positions move only on frames with a physics
            // step, so frame-to-frame distances would overstate it.
            if (engine::Rigidbody* body = kart->sphere.get()) {
                float v = body->velocity().magnitude();
                if (v < kTeleportSpeed) t.topSpeed = std::max(t.topSpeed, v);
            }
            engine::Vector3 forward = kart->transform().forward();
            float turn = HeadingChange(t.lastForward, forward);
            t.lastForward = forward;
            (turn < 0.0f ? t.turnedLeft : t.turnedRight) += std::fabs(turn);
            t.name = kart->playerName();
            t.started = kart->started;
        }
    }

    // Signed change of heading seen from above, in degrees: positive turns right.
    static float HeadingChange(engine::Vector3 from, engine::Vector3 to) {
        from.y = 0.0f;
        to.y = 0.0f;
        if (from.sqrMagnitude() < 1e-6f || to.sqrMagnitude() < 1e-6f) return 0.0f;
        float sine = engine::Vector3::Cross(from, to).y;
        float cosine = engine::Vector3::Dot(from, to);
        return std::atan2(sine, cosine) * engine::Mathf::Rad2Deg;
    }

    nlohmann::json Section() const {
        nlohmann::json karts = nlohmann::json::array();
        for (const Track& t : tracks) {
            karts.push_back({{"name", t.name},
                             {"distance", std::round(t.distance * 10.0) / 10.0},
                             {"topSpeed", std::round(t.topSpeed * 100.0f) / 100.0},
                             {"started", t.started},
                             {"turnedLeft", std::round(t.turnedLeft)},
                             {"turnedRight", std::round(t.turnedRight)}});
        }
        return karts;
    }

private:
    void Rescan() {
        _rescan = false;
        tracks.clear();
        for (moorgame::KartController* kart : engine::FindObjectsOfType<moorgame::KartController>()) {
            Track t;
            t.kart = kart;
            t.name = kart->playerName();
            t.last = kart->transform().position();
            t.lastForward = kart->transform().forward();
            t.started = kart->started;
            tracks.push_back(std::move(t));
        }
    }

    engine::Subscription _sceneLoaded;
    bool _rescan = true;
};

struct Wiring {
    engine::Subscription countdownDone;
    engine::Subscription timeOut;
    engine::Ptr<KartTracker> tracker;
};

Wiring& W() {
    static Wiring w;
    return w;
}

}  // namespace

void WireReportEvents() {
    Wiring& w = W();
    w.countdownDone = moorgame::Countdown::countdownDone.Subscribe([] { RunReport::Record("countdownDone"); });
    w.timeOut = moorgame::MatchTimer::timeOut.Subscribe([] { RunReport::Record("timeOut"); });
    if (!engine::World::HasCurrent()) return;
    if (KartTracker* old = w.tracker.get()) engine::DestroyImmediate(&old->gameObject());
    engine::GameObject& obj = engine::GameObject::Create("RunReportKartTracker");
    engine::DontDestroyOnLoad(obj);
    w.tracker = &obj.AddComponent<KartTracker>();
    RunReport::AddSection("karts", [] {
        KartTracker* tracker = W().tracker.get();
        return tracker ? tracker->Section() : nlohmann::json::array();
    });
}

}  // namespace content
