#pragma once
// LevelBuilder: turns a freshly loaded arena into a round about to start. When it starts it
// plays the arena's music, runs the eight loading stages (each sets the slider, then the
// caption, then does its work), sends the level-start event, resets the round's coins, removes
// the loading screen, starts the countdown and destroys its own object. Everything happens
// inside that one Start call, so no frame is drawn between the stages.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/SceneType.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace moorgame {

class LevelBuilder : public engine::Component {
public:
    std::string LevelName;  // identify the map for analytics
    std::string LevelId;
    engine::Ptr<engine::GameObject> LoadingCanvas;  // destroyed when the build is over
    engine::Ptr<engine::Slider> _loadingSlider;     // 0..1
    engine::Ptr<engine::Text> _loadingText;         // the caption under the slider
    SceneType _sceneType = SceneType::Island;       // selects the music

    void Start() override;

    // "music_cyberspace" for Cyber, "music_island" for the other arenas, empty for a scene
    // that is not an arena.
    static const char* MusicFor(SceneType type);

private:
    void Stage(float progress, const char* caption);
};

}  // namespace moorgame
