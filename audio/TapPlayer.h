#pragma once
// TapPlayer: put on a button; its click plays the tap sound. Added to an object with a Button, it
// wires itself to the button's click when it starts; playTap can also be wired by hand.

#include "engine/core/Component.h"

class TapPlayer : public engine::Component {
public:
    void Start() override;
    // Plays "sfx_ui_tap" once, not looping, not while it already plays.
    void playTap();

private:
    bool _wired = false;
};
