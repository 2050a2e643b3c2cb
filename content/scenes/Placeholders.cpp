// Scenes not built yet: an empty scene with one named object, so every build index loads. Until
// the start-up scenes and the menus exist, the first scene goes straight on to the island arena,
// so starting the game plays a round.
#include "content/scenes/Scenes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {
namespace {

class GoToFirstArena final : public engine::Component {
public:
    void Start() override { engine::SceneManager::LoadScene("Island"); }
};

}  // namespace

void BuildPreboot(engine::Scene&) { engine::GameObject::Create("Preboot").AddComponent<GoToFirstArena>(); }
void BuildBoot(engine::Scene&) { engine::GameObject::Create("Boot"); }
void BuildMainMenu(engine::Scene&) { engine::GameObject::Create("MainMenu"); }
void BuildHorror(engine::Scene&) { engine::GameObject::Create("Horror"); }
void BuildCandy(engine::Scene&) { engine::GameObject::Create("Candy"); }

}  // namespace content
