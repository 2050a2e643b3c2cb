/*
 * Registers the audio collection once, however many times RegisterAssets gets called.
 */
#include "content/SceneList.h"
#include "content/audio/SoundCollection.h"

namespace content {

void RegisterAssets() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAudioCollection();
}

}  // namespace content
