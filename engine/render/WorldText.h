#pragma once
// WorldText: a short text label placed in the 3D world (the computer karts' name tags), drawn
// with the UI font. With faceCamera the label turns to the camera as it is drawn; otherwise it
// lies in its object's xy plane, reading along +x and facing -z.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class WorldText final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    std::string text;
    float size = 0.5f;  // height of a line in metres
    Color color = Color::white();
    Color outlineColor = Color(0, 0, 0, 0.75f);  // alpha 0: no outline
    bool bold = true;
    bool faceCamera = true;

private:
    friend class RenderWorld;
    int _slot = -1;
};

}  // namespace engine
