/*
 * Creates sprites under a registry path and looks them up again by it.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string path, int width, int height) {
    // "Sprites/countdown_3" is named "countdown_3"; without a slash the whole path is the name.
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    auto sprite = std::make_shared<Sprite>(std::move(name), width, height);
    Resources::Register<Sprite>(std::move(path), sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) { return Resources::Load<Sprite>(path); }

}  // namespace engine
