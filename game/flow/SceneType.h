#pragma once
// The game's scenes by build index; the value is what scene loads and the arena music use.

namespace moorgame {

enum class SceneType {
    Preboot = 0,
    Boot = 1,
    MainMenu = 2,
    Island = 3,
    Cyber = 4,
    Horror = 5,
    Candy = 6,
};

}  // namespace moorgame
