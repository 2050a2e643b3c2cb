// The arenas: Island and Cyber.
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"

namespace content {

void BuildIsland(engine::Scene&) { engine::GameObject::Create("Island"); }
void BuildCyber(engine::Scene&) { engine::GameObject::Create("Cyber"); }

}  // namespace content
