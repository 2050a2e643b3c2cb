#pragma once
// Image downloads of the native side, and local images loaded into textures.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/ResponseRecords.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace engine {
class Sprite;
}

namespace VanteloSDK::Base::SDK::Callbacks {

class ImageLoadingCallbacks {
public:
    using ImageLoaded = engine::Event<const std::shared_ptr<engine::Sprite>&, const std::string&>;  // image, localPath
    using ImageLoadSuccess = engine::Event<const std::string&, const ImageContext&>;  // localPath, imageContext
    using ImageLoadFailed = engine::Event<const ImageContext&, const VanteloErrorMessage&>;
    using ImagePreloadingCompleted = engine::Event<>;

    ImageLoaded OnImageLoaded;
    ImageLoadSuccess OnImageLoadSuccess;
    ImageLoadFailed OnImageLoadFailed;
    ImagePreloadingCompleted OnImagePreloadingCompleted;

    // Raised by the implementation when a local image file has been loaded (no message).
    void fireImageLoaded(const std::shared_ptr<engine::Sprite>& image, const std::string& localPath);
    void fireImageLoadSuccess(const std::string& data);
    void fireImageLoadFailed(const std::string& data);
    void fireImagePreloadingCompleted();
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
