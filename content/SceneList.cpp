/*
 * Builds the scene table, wrapping each build function so that the persistent managers are added
 * before the scene's own objects.
 */
#include "content/SceneList.h"

#include "content/scenes/Scenes.h"

namespace content {
namespace {

engine::SceneBuilder WithManagers(void (*build)(engine::Scene&)) {
    return [build](engine::Scene& scene) {
        AddPersistentManagers(scene);
        build(scene);
    };
}

}  // namespace

std::vector<engine::SceneEntry> BuildList() {
    RegisterAssets();
    // Position is the build index, so inserting an entry shifts the index of those after it.
    return {
        {"Preboot", WithManagers(BuildPreboot)}, {"Boot", WithManagers(BuildBoot)},
        {"MainMenu", WithManagers(BuildMainMenu)}, {"Island", WithManagers(BuildIsland)},
        {"Cyber", WithManagers(BuildCyber)},     {"Horror", WithManagers(BuildHorror)},
        {"Candy", WithManagers(BuildCandy)},
    };
}

}  // namespace content
