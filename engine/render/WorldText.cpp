/*
 * Lists the label while enabled; OnDisable uses Find so leaving creates no registry.
 */
#include "engine/render/WorldText.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void WorldText::OnEnable() { RenderWorld::Get().Add(*this); }
void WorldText::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

}  // namespace engine
