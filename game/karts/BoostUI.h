#pragma once
// BoostUI: the boost gauge's image, cached when it starts for the item handler to fill.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}  // namespace engine

namespace moorgame {

class BoostUI : public engine::Component {
public:
    void Start() override;
    engine::Image* image() const { return _image.get(); }

private:
    engine::Ptr<engine::Image> _image;
};

}  // namespace moorgame
