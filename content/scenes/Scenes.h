#pragma once
// Scene builders, one per build-list entry. Each runs inside a scene build: components added
// here wake when the builder returns.

#include "engine/core/World.h"

namespace content {

void BuildPreboot(engine::Scene& scene);
void BuildBoot(engine::Scene& scene);
void BuildMainMenu(engine::Scene& scene);
void BuildIsland(engine::Scene& scene);
void BuildCyber(engine::Scene& scene);
void BuildHorror(engine::Scene& scene);
void BuildCandy(engine::Scene& scene);

// Adds the object that carries the scene-surviving managers (saved choices, currencies,
// energy, adverts, popups, sound). Every scene has it, so any scene can be started directly;
// a copy arriving in a later scene destroys itself.
void AddPersistentManagers(engine::Scene& scene);

}  // namespace content
