#pragma once
// TapPlayer: put on a button; its click plays the tap sound.

#include "engine/core/Component.h"

class TapPlayer : public engine::Component {
public:
    void playTap();
};
