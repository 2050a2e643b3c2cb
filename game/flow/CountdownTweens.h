#pragma once
// The countdown image's motion: the pop of each number (shown at once, grown to full size,
// faded out, shrunk away) and the bounce of the start image.

namespace engine {
class Image;
}

namespace moorgame {

struct CountdownTweens {
    // alpha 1 at once, scale to 1 over 0.5 s, alpha to 0 over 0.25 s, scale 0 at once.
    static void Pop(engine::Image& image);
    // alpha 1 at once, scale to 2 over 0.15 s, 0.5 over 0.25 s, 1.2 over 0.15 s, 1 over 0.1 s.
    static void Bounce(engine::Image& image);
};

}  // namespace moorgame
