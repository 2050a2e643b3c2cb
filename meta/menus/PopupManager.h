#pragma once
// The scene-surviving popup manager: opens popups by PopupType from its configured list.
// The first one created is the Instance; a later copy destroys its own object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/menus/Popup.h"
#include "meta/menus/PopupType.h"

namespace moorgame {

class PopupManager : public engine::Component {
public:
    static PopupManager* Instance() { return _instance.get(); }

    // Indexed by PopupType; an empty entry means that popup is not in this game (yet).
    std::vector<engine::Ptr<Popup>> popups;

    // Opens popups[popupType] when that entry is set; an empty list opens nothing.
    void OpenPopup(PopupType popupType);

    void Awake() override;

private:
    static inline engine::Ptr<PopupManager> _instance;
};

}  // namespace moorgame
