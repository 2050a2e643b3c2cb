// Scenes not built yet: an empty scene with one named object, so every build index loads. The
// first scene starts the SDK (its object survives scene loads); until the start-up scenes and
// the menus exist, it then goes straight on to the island arena, so starting the game plays a
// round.
#include "content/scenes/Scenes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "sdk/core/Vantelo.h"

namespace content {
namespace {

class GoToFirstArena final : public engine::Component {
public:
    void Start() override { engine::SceneManager::LoadScene("Island"); }
};

}  // namespace

void BuildPreboot(engine::Scene&) {
    engine::GameObject::Create(VanteloSDK::Base::SDK::Vantelo::ObjectName).AddComponent<VanteloSDK::Base::SDK::Vantelo>();
    engine::GameObject::Create("Preboot").AddComponent<GoToFirstArena>();
}
void BuildBoot(engine::Scene&) { engine::GameObject::Create("Boot"); }
void BuildMainMenu(engine::Scene&) { engine::GameObject::Create("MainMenu"); }
void BuildHorror(engine::Scene&) { engine::GameObject::Create("Horror"); }
void BuildCandy(engine::Scene&) { engine::GameObject::Create("Candy"); }

}  // namespace content
