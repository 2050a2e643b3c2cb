/*
 * Enabling a light or environment registers it with RenderWorld; disabling removes it, provided a
 * RenderWorld still exists.
 */
#include "engine/render/Lighting.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() { RenderWorld::Get().Add(*this); }
void Light::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

void RenderEnvironment::OnEnable() { RenderWorld::Get().Add(*this); }
void RenderEnvironment::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

}  // namespace engine
