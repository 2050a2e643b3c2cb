/*
 * Keeps a popup manager across scene loads and turns a popup type into an index in its list; the
 * opening itself is left to the popup.
 */
#include "meta/menus/PopupManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace moorgame {

void PopupManager::Awake() {
    if (!_instance) {
        _instance = this;
    } else {
        engine::Destroy(gameObject());
    }
    engine::DontDestroyOnLoad(gameObject());
}

void PopupManager::OpenPopup(PopupType popupType) {
    if (popups.empty()) return;
    // With four entries, Energy (4) would log an error, while an unset entry inside the list is
    // skipped silently.
    const auto index = static_cast<size_t>(popupType);
    if (static_cast<int>(popupType) < 0 || index >= popups.size()) {
        engine::Log::Error("No popup configured for popup type " + std::to_string(static_cast<int>(popupType)));
        return;
    }
    if (Popup* popup = popups[index].get()) popup->OpenPopup();
}

}  // namespace moorgame
