// Scenes not built yet: an empty scene with one named object, so every build index loads.
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"

namespace content {

void BuildPreboot(engine::Scene&) { engine::GameObject::Create("Preboot"); }
void BuildBoot(engine::Scene&) { engine::GameObject::Create("Boot"); }
void BuildMainMenu(engine::Scene&) { engine::GameObject::Create("MainMenu"); }
void BuildHorror(engine::Scene&) { engine::GameObject::Create("Horror"); }
void BuildCandy(engine::Scene&) { engine::GameObject::Create("Candy"); }

}  // namespace content
