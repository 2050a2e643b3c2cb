#pragma once
// SceneLoader: moves the game between scenes by build index, with an optional fade through a
// full-screen overlay. It lives in the first scene and survives every load.
//
// A fading load shows the overlay, fades it to black over fadeDuration (blocking touches), loads
// the scene, and fades back to clear once the new scene is built; then the overlay is switched
// off. A load without fading replaces the scene at the end of the frame.
//
// The loader records only the loads it performs: a request for the scene it loaded last is
// ignored, even when another scene was loaded directly in between.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/flow/SceneType.h"
#include "game/flow/Singleton.h"

namespace engine {
class Image;
}  // namespace engine

namespace moorgame {

class SceneLoader : public Singleton<SceneLoader> {
public:
    // Raised when a load begins.
    static inline engine::Event<> SwitchSceneStart;
    // For the end of a load; the loader does not raise it.
    static inline engine::Event<SceneType> SwitchSceneComplete;

    engine::Ptr<engine::Image> overlay;  // full screen, on a canvas above everything
    float fadeDuration = 0.2f;           // seconds, each way
    int lastLoadedScene = -1;            // build indices; -1 is none yet
    int previousScene = -1;
    bool mainMenuLoaded = false;  // cleared by every load request

    // Requests a scene by build index. An index outside the build list, or a request while a
    // fading load has not switched yet, is refused with a log line and changes nothing.
    void LoadScene(int index, bool fade);
    void LoadPreviousScene(bool fade) { LoadScene(previousScene, fade); }
    // previousScene as a SceneType (-1 when there is none).
    SceneType GetPreviousScene() const { return static_cast<SceneType>(previousScene); }
    // A fading load is between its request and its scene switch.
    bool isLoading() const { return _loadPending; }

    // The loader's object with an overlay canvas (drawn over every other canvas) and a black
    // overlay image, switched off until a fade.
    static SceneLoader& CreateWithOverlay(int overlaySortingOrder = 1000);

protected:
    void OnAwake() override;

private:
    void SwitchAfterFade(int index);
    void FadeBack();
    bool _loadPending = false;
};

}  // namespace moorgame
