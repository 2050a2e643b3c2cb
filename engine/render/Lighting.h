#pragma once
// The sun, the ambient light, distance fog and the sky of a scene. Each is a component on a
// scene object, so a scene load brings its own and nothing leaks into the next scene.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A directional light: it shines along its object's forward direction. The renderer uses the
// most recently enabled one.
class Light final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::white();
    float intensity = 1.0f;

private:
    friend class RenderWorld;
    int _slot = -1;
};

enum class SkyKind {
    Gradient = 0,   // zenith to horizon to ground colours, with the sun's disc
    Starfield = 1,  // dark void with twinkling stars and a faint nebula band
};

struct SkySettings {
    SkyKind kind = SkyKind::Gradient;
    Color zenith = Color::FromRgb(0x3d7fd9);
    Color horizon = Color::FromRgb(0xbfe3f5);
    Color ground = Color::FromRgb(0x4f7a8a);
    float sunSize = 0.03f;  // disc radius as the cosine gap; 0 hides the disc
    float starDensity = 0.5f;
};

// Ambient light, fog and sky for the scene. The renderer uses the most recently enabled one;
// without any it draws a plain daylight look.
class RenderEnvironment final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Color ambient = Color(0.45f, 0.48f, 0.55f);
    bool fog = true;
    Color fogColor = Color::FromRgb(0xbfe3f5);
    float fogStart = 60.0f;  // metres from the camera
    float fogEnd = 220.0f;
    SkySettings sky;

private:
    friend class RenderWorld;
    int _slot = -1;
};

}  // namespace engine
