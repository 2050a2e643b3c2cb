#pragma once
// PlayerFinder: hands the player's kart to the follow camera. It lives only until the kart is
// built: setTarget makes the camera follow and look at the kart, then removes the finder.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FollowCamera;
class Transform;
}  // namespace engine

namespace moorgame {

class PlayerFinder : public engine::Component {
public:
    engine::Ptr<engine::FollowCamera> followCamera;

    void setTarget(engine::Transform* target);
};

}  // namespace moorgame
