/*
 * Switches scenes either directly or behind a fading overlay. A fading load runs as a chain of
 * callbacks: LoadScene darkens the overlay, SwitchAfterFade loads the scene, and FadeBack clears
 * the overlay again. The pending flag spans the first two steps and keeps a second request out.
 */
#include "game/flow/SceneLoader.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace moorgame {

using engine::Ptr;

void SceneLoader::OnAwake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Application::SetTargetFrameRate(90);
}

void SceneLoader::LoadScene(int index, bool fade) {
    mainMenuLoaded = false;
    // Tested before the range, so LoadPreviousScene does nothing, silently, while both records are
    // still -1; after a first load the same -1 is refused with an error.
    if (index == lastLoadedScene) return;
    if (index < 0 || index >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Log::Error("[SceneLoader] No scene with build index " + std::to_string(index) + " to load.");
        return;
    }
    if (_loadPending) {
        // A second request during the fade would load twice and leave the record naming a
        // scene that was never shown.
        engine::Log::Warning("[SceneLoader] A load is under way; the request for build index " +
                             std::to_string(index) + " is ignored.");
        return;
    }
    // Both records move before the event, so its handlers already see the new state: going from 2
    // to 3 leaves previousScene 2 and lastLoadedScene 3.
    previousScene = lastLoadedScene;
    lastLoadedScene = index;
    SwitchSceneStart.Raise();

    engine::Image* img = overlay.get();
    if (!fade || !img) {
        engine::SceneManager::LoadScene(index);
        if (img) {
            // A fade back may still be running, since the pending flag is cleared when it begins.
            engine::Tweens::Kill(*img);
            img->gameObject().SetActive(false);
        }
        return;
    }

    // The overlay fades in from clear (or from wherever a fade back left it) and catches every
    // touch until it is switched off again.
    engine::Tweens::Kill(*img);
    // An overlay still active is part way through a fade back; keeping its alpha avoids a jump to
    // clear.
    if (!img->gameObject().activeSelf()) img->color.a = 0.0f;
    img->raycastTarget = true;
    img->gameObject().SetActive(true);
    _loadPending = true;
    // The callbacks hold a Ptr and test it, because the loader may be destroyed before they run.
    Ptr<SceneLoader> self(this);
    // Unscaled, so a stopped time scale cannot hold the game on a black screen.
    engine::Tweens::Fade(*img, 1.0f, fadeDuration)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .OnComplete([self, index] {
            if (self) self->SwitchAfterFade(index);
        });
}

void SceneLoader::SwitchAfterFade(int index) {
    Ptr<SceneLoader> self(this);
    engine::SceneManager::LoadSceneAsync(index)->OnCompleted([self] {
        if (self) self->FadeBack();
    });
}

void SceneLoader::FadeBack() {
    // Cleared before the overlay test, so loads are accepted again even if the overlay is gone.
    _loadPending = false;
    engine::Image* img = overlay.get();
    if (!img) return;
    Ptr<engine::Image> faded(img);
    engine::Tweens::Fade(*img, 0.0f, fadeDuration)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .OnComplete([faded] {
            if (faded) faded->gameObject().SetActive(false);
        });
}

SceneLoader& SceneLoader::CreateWithOverlay(int overlaySortingOrder) {
    engine::World& world = engine::World::Current();
    world.BeginBuild();
    engine::GameObject& root = engine::GameObject::Create("SceneLoader");
    SceneLoader& loader = root.AddComponent<SceneLoader>();
    engine::Canvas& canvas = engine::UIFactory::CreateCanvas("Overlay Canvas", overlaySortingOrder);
    // The overlay hangs under the loader's object so that it survives scene loads with it.
    canvas.transform().SetParent(&root.transform(), false);
    engine::Image& img =
        engine::UIFactory::CreateFullScreenImage("Overlay", canvas.transform(), engine::Color::black());
    img.gameObject().SetActive(false);
    loader.overlay = &img;
    world.EndBuild();
    return loader;
}

}  // namespace moorgame
