#pragma once
// A modal popup. Only the opening entry point exists so far; transitions, callbacks and the
// popup events come with the menus.

#include "engine/core/Component.h"

namespace moorgame {

class Popup : public engine::Component {
public:
    virtual void OpenPopup() {}
};

}  // namespace moorgame
