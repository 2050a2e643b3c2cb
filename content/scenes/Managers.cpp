// The scene-surviving managers' object.
#include "content/scenes/Scenes.h"

namespace content {

void AddPersistentManagers(engine::Scene&) {}

}  // namespace content
