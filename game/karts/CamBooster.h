#pragma once
// CamBooster: the boost look of the game camera. StartBoost switches the camera to its second
// renderer (the boost pipeline: wider view, speed effect) and schedules the switch back after
// boostTime. Each start schedules its own end, so the first one to come due ends the look,
// even while a later boost is still running.

#include "engine/core/Object.h"
#include "game/flow/Singleton.h"

namespace engine {
class Camera;
}  // namespace engine

namespace moorgame {

class CamBooster : public Singleton<CamBooster> {
public:
    static constexpr float kMinBoostTime = 0.1f;  // seconds; the editor range of boostTime
    static constexpr float kMaxBoostTime = 5.0f;
    static constexpr int kNormalRenderer = 0;
    static constexpr int kBoostRenderer = 1;

    float boostTime = 1.0f;  // seconds the boost look lasts

    void Start() override;
    void StartBoost();
    void EndBoost();

    engine::Camera* camera() const { return _camera.get(); }

private:
    engine::Camera* FindCamera();
    engine::Ptr<engine::Camera> _camera;
};

}  // namespace moorgame
