#include "content/SceneList.h"

namespace content {

void RegisterAssets() {
    static bool registered = false;
    if (registered) return;
    registered = true;
}

}  // namespace content
