/*
 * Paints interface sprites in code as RGBA bytes, choosing the picture by words found in the
 * requested name. PaintSprite checks the size, lowers the name's case and hands one Canvas to the
 * first painter whose word matches, or to a plain panel when none does. Painters describe shapes
 * as signed distance functions and fill them back to front, often a grown outline first and the
 * coloured body over it. The canvas gathers these layers as premultiplied floats, and Store turns
 * the result into straight-alpha bytes at the end.
 */
#include "content/look/Sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace content::look {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPi = engine::Mathf::PI;

// A float canvas in unit coordinates: x right, y down, the shorter side spans 0..1 and the
// picture is centred along the longer one.
class Canvas {
public:
    // Starts fully transparent. For a 200 by 100 picture the scale is 100 and the offset (50, 0),
    // so x runs from -0.5 to 1.5 and y from 0 to 1. The size is widened to size_t before
    // multiplying so that the product is not computed in int.
    Canvas(int w, int h) : _w(w), _h(h), _px(static_cast<size_t>(w) * h * 4, 0.0f) {
        _scale = static_cast<float>(std::min(w, h));
        _offset = {(w - _scale) * 0.5f, (h - _scale) * 0.5f};
    }
    float unitsPerPixel() const { return 1.0f / _scale; }
    float aspect() const { return static_cast<float>(_w) / static_cast<float>(_h); }

    // Fills where the signed distance (unit coordinates, negative inside) is below zero,
    // antialiased over a pixel; colour by position.
    void Fill(const std::function<float(Vector2)>& sdf, const std::function<Color(Vector2)>& color) {
        // One pixel expressed in unit coordinates, the width over which an edge fades.
        float aa = unitsPerPixel();
        for (int y = 0; y < _h; ++y) {
            for (int x = 0; x < _w; ++x) {
                // Sampled at the pixel's centre, hence the added half.
                Vector2 p{(x + 0.5f - _offset.x) / _scale, (y + 0.5f - _offset.y) / _scale};
                float d = sdf(p);
                // An edge through the pixel's centre (d = 0) gives half cover; half a pixel inside
                // gives 1 and half a pixel outside gives 0. This relies on the function returning
                // true distances near its edge.
                float cover = engine::Mathf::Clamp01(0.5f - d / aa);
                // Leaves untouched pixels early, so the colour function runs only where something
                // is drawn.
                if (cover <= 0.0f) continue;
                Color c = color(p);
                Blend(x, y, c, cover * c.a);
            }
        }
    }
    void Fill(const std::function<float(Vector2)>& sdf, Color c) {
        Fill(sdf, [c](Vector2) { return c; });
    }
    // Unit coordinates that cover the whole picture, also along its longer side.
    Vector2 topLeft() const { return {-_offset.x / _scale, -_offset.y / _scale}; }
    // For a 200 by 100 picture the corners are (-0.5, 0) and (1.5, 1).
    Vector2 bottomRight() const { return {(_w - _offset.x) / _scale, (_h - _offset.y) / _scale}; }

    // Replaces whatever the vector held with width * height * 4 bytes, rows from the top down.
    void Store(std::vector<uint8_t>& out) const {
        out.resize(static_cast<size_t>(_w) * _h * 4);
        for (size_t i = 0; i < _px.size(); i += 4) {
            float a = _px[i + 3];
            for (int k = 0; k < 3; ++k) {
                // Dividing by alpha recovers the straight colour; where nothing was painted, alpha
                // is 0 and the pixel becomes transparent black instead of a division by zero.
                float v = a > 0.0f ? _px[i + k] / a : 0.0f;  // stored premultiplied
                out[i + k] = static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f));
            }
            out[i + 3] = static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(a) * 255.0f));
        }
    }

private:
    // Lays a straight colour over the premultiplied pixel, with a already holding cover times
    // alpha. White at 0.5 on an empty pixel gives 0.5 in all four channels, and a second time
    // 0.75; Store then divides 0.75 by 0.75 and gets pure white again. Coordinates are not
    // checked; Fill stays in range.
    void Blend(int x, int y, Color c, float a) {
        float* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
        p[0] = c.r * a + p[0] * (1.0f - a);
        p[1] = c.g * a + p[1] * (1.0f - a);
        p[2] = c.b * a + p[2] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
    }
    int _w, _h;
    std::vector<float> _px;
    // Pixels per unit: the length of the shorter side.
    float _scale;
    // Where the unit square's top left corner lies, in pixels.
    Vector2 _offset;
};

// ----- Distance functions (unit coordinates, negative inside) ----------------------------------

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() - r; }

float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    Vector2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Finds the nearest point on the segment by clamping the projection to its ends, then takes off
// the radius, which gives a stroke 2r wide with round caps. The tiny floor avoids dividing by zero
// when both ends coincide; the result is then a circle.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float h = engine::Mathf::Clamp01(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-9f));
    return (pa - ba * h).magnitude() - r;
}

// The union of its segments, so the joints are round. Fewer than two points leave the huge
// starting distance, and nothing is painted.
float Polyline(Vector2 p, const std::vector<Vector2>& pts, float r) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, Segment(p, pts[i], pts[i + 1], r));
    return d;
}

// The distance to the nearest edge, with its sign from counting how many edges a ray towards +x
// crosses: an odd count means inside. The direction in which the corners are listed does not
// matter, and the last one joins back to the first.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, Segment(p, v[j], v[i], 0.0f));
        // Comparing the two ends with the same strict test counts a shared corner once. It also
        // skips horizontal edges, so the divisor is never zero here.
        if (((v[i].y > p.y) != (v[j].y > p.y)) && (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Because y points down, angles run clockwise on screen: 0 is right, 90 down, 180 left and 270 up.
// Going from a larger to a smaller angle draws the other way round. Returns steps + 1 points, both
// ends included.
std::vector<Vector2> Arc(Vector2 c, float r, float fromDeg, float toDeg, int steps = 24) {
    std::vector<Vector2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

// When the result is drawn as a polyline, a straight piece links the end of a to the start of b.
std::vector<Vector2> Join(std::vector<Vector2> a, const std::vector<Vector2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ----- Pictures -------------------------------------------------------------------------------

Color Vertical(Color top, Color bottom, Vector2 p) { return Color::Lerp(top, bottom, p.y); }

// Thick glyph strokes with a dark outline and a light top, as the countdown shows them.
void Glyph(Canvas& c, const std::vector<std::vector<Vector2>>& strokes, float width) {
    // The width is a radius, so 0.085 draws strokes 0.17 wide. Taking the minimum merges the
    // strokes, so no outline shows where they cross.
    auto sdf = [&](Vector2 p) {
        float d = 1e9f;
        for (const auto& s : strokes) d = std::min(d, Polyline(p, s, width));
        return d;
    };
    float outline = 0.045f;
    // The outline is the same shape grown by 0.045 and painted whole; the fill on top leaves only
    // its rim visible.
    c.Fill([&](Vector2 p) { return sdf(p) - outline; }, Color::FromRgb(0x3e2723));
    c.Fill(sdf, [](Vector2 p) { return Vertical(Color::FromRgb(0xfff176), Color::FromRgb(0xff8f00), p); });
}

std::vector<std::vector<Vector2>> Digit(char d) {
    switch (d) {
        case '1': return {{{0.33f, 0.27f}, {0.52f, 0.12f}, {0.52f, 0.88f}}, {{0.33f, 0.88f}, {0.7f, 0.88f}}};
        case '2':
            // The arc goes from the left over the top to 380 degrees, which is 20 below the right,
            // and runs on into the diagonal and the foot.
            return {Join(Arc({0.5f, 0.33f}, 0.2f, 200.0f, 380.0f), {{0.66f, 0.46f}, {0.3f, 0.88f}, {0.72f, 0.88f}})};
        case '3':
            // The upper bowl ends at 450 degrees, its bottom, at (0.49, 0.49), and the lower one
            // starts at its top, (0.49, 0.47). The gap of 0.02 disappears inside the stroke.
            return {Arc({0.49f, 0.31f}, 0.18f, 200.0f, 450.0f), Arc({0.49f, 0.67f}, 0.2f, 270.0f, 520.0f)};
        // Other characters have no strokes, so Glyph paints nothing and the picture stays
        // transparent.
        default: return {};
    }
}

void PaintCountdown(Canvas& c, std::string_view what) {
    if (what == "go") {
        // The letters move apart with the aspect ratio. At 2:1 the centres are -0.06 and 1.06;
        // each letter reaches 0.3 + 0.085 + 0.045 = 0.43 from its centre, so the pair spans -0.49
        // to 1.49 in a picture from -0.5 to 1.5.
        float a = c.aspect();
        // Two letters side by side across the wide picture.
        float cx0 = 0.5f - 0.28f * a, cx1 = 0.5f + 0.28f * a;
        // The G runs anticlockwise from the upper right, round the left to the lower right, then
        // up and inwards for its bar. The O is a full circle.
        std::vector<std::vector<Vector2>> strokes = {
            Join(Arc({cx0, 0.5f}, 0.3f, -40.0f, -320.0f, 32), {{cx0 + 0.3f, 0.55f}, {cx0 + 0.3f, 0.5f}, {cx0 + 0.08f, 0.5f}}),
            Arc({cx1, 0.5f}, 0.3f, 0.0f, 360.0f, 40)};
        Glyph(c, strokes, 0.085f);
        return;
    }
    // Only the first character counts, and an empty text shows 1.
    Glyph(c, Digit(what.empty() ? '1' : what[0]), 0.085f);
}

void PaintHeart(Canvas& c) {
    // Two circles for the lobes and a triangle for the point, merged by the minimum so that one
    // outline goes round all three.
    auto heart = [](Vector2 p) {
        float d = std::min(Circle(p, {0.33f, 0.36f}, 0.2f), Circle(p, {0.67f, 0.36f}, 0.2f));
        return std::min(d, Polygon(p, {{0.15f, 0.46f}, {0.85f, 0.46f}, {0.5f, 0.88f}}));
    };
    c.Fill([&](Vector2 p) { return heart(p) - 0.03f; }, Color::FromRgb(0x7f0000));
    c.Fill(heart, [](Vector2 p) { return Vertical(Color::FromRgb(0xff5252), Color::FromRgb(0xc62828), p); });
    c.Fill([](Vector2 p) { return Circle(p, {0.32f, 0.33f}, 0.07f); }, Color(1, 1, 1, 0.6f));
}

void PaintCoin(Canvas& c) {
    c.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.45f); }, Color::FromRgb(0xb8860b));
    // The inner disc leaves a darker rim 0.45 - 0.38 = 0.07 wide.
    c.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.38f); },
           [](Vector2 p) { return Vertical(Color::FromRgb(0xffe082), Color::FromRgb(0xffb300), p); });
    c.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.06f, 0.2f}, 0.05f); }, Color::FromRgb(0xc98f00));
}

void PaintGem(Canvas& c) {
    std::vector<Vector2> gem = {{0.25f, 0.3f}, {0.75f, 0.3f}, {0.9f, 0.45f}, {0.5f, 0.9f}, {0.1f, 0.45f}};
    c.Fill([&](Vector2 p) { return Polygon(p, gem) - 0.03f; }, Color::FromRgb(0x0d47a1));
    c.Fill([&](Vector2 p) { return Polygon(p, gem); },
           [](Vector2 p) { return Vertical(Color::FromRgb(0x80d8ff), Color::FromRgb(0x2962ff), p); });
    // A translucent facet that uses corners of the gem itself, so its outer edges line up with the
    // outline. If the gem's corners move, these must too.
    c.Fill([](Vector2 p) { return Polygon(p, {{0.25f, 0.3f}, {0.5f, 0.3f}, {0.38f, 0.45f}, {0.1f, 0.45f}}); },
           Color(1, 1, 1, 0.45f));
}

std::vector<Vector2> Bolt() {
    return {{0.58f, 0.08f}, {0.25f, 0.55f}, {0.48f, 0.55f}, {0.4f, 0.92f}, {0.76f, 0.42f}, {0.53f, 0.42f}};
}

void PaintEnergy(Canvas& c, bool drink) {
    // The can is painted first and the bolt goes over it; without the can the same bolt stands
    // alone.
    if (drink) {
        c.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.25f, 0.42f}, 0.08f); }, Color::FromRgb(0x1b5e20));
        c.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.21f, 0.38f}, 0.06f); },
               [](Vector2 p) { return Vertical(Color::FromRgb(0x76ff03), Color::FromRgb(0x2e7d32), p); });
    }
    std::vector<Vector2> bolt = Bolt();
    c.Fill([&](Vector2 p) { return Polygon(p, bolt) - 0.03f; }, Color::FromRgb(0x5d4037));
    c.Fill([&](Vector2 p) { return Polygon(p, bolt); },
           [](Vector2 p) { return Vertical(Color::FromRgb(0xffff8d), Color::FromRgb(0xffc400), p); });
}

void PaintLaser(Canvas& c) {
    // Three strokes on one line, each narrower and brighter than the last, make a glow, a beam and
    // a hot core. The box painted last covers the beam's lower end.
    c.Fill([](Vector2 p) { return Segment(p, {0.15f, 0.85f}, {0.88f, 0.12f}, 0.09f); }, Color(1.0f, 0.1f, 0.2f, 0.35f));
    c.Fill([](Vector2 p) { return Segment(p, {0.15f, 0.85f}, {0.88f, 0.12f}, 0.04f); }, Color::FromRgb(0xff1744));
    c.Fill([](Vector2 p) { return Segment(p, {0.15f, 0.85f}, {0.88f, 0.12f}, 0.015f); }, Color::white());
    c.Fill([](Vector2 p) { return Box(p, {0.22f, 0.78f}, {0.14f, 0.09f}, 0.03f); }, Color::FromRgb(0x455a64));
}

void PaintMegaphone(Canvas& c) {
    std::vector<Vector2> horn = {{0.2f, 0.4f}, {0.72f, 0.15f}, {0.72f, 0.85f}, {0.2f, 0.6f}};
    c.Fill([&](Vector2 p) { return Polygon(p, horn) - 0.03f; }, Color::FromRgb(0x4a148c));
    c.Fill([&](Vector2 p) { return Polygon(p, horn); }, Color::FromRgb(0xba68c8));
    c.Fill([](Vector2 p) { return Box(p, {0.15f, 0.5f}, {0.06f, 0.12f}, 0.03f); }, Color::FromRgb(0x4a148c));
    for (int i = 0; i < 2; ++i) {
        // Two sound waves of radius 0.12 and 0.21, centred on the horn's mouth and open to the
        // right.
        auto arc = Arc({0.72f, 0.5f}, 0.12f + 0.09f * i, -45.0f, 45.0f, 10);
        c.Fill([&](Vector2 p) { return Polyline(p, arc, 0.022f); }, Color::FromRgb(0xffffff));
    }
}

void PaintTaco(Canvas& c) {
    // The maximum intersects the circle with the half plane below y = 0.72, which leaves the lower
    // half of the disc with a flat top.
    auto shell = [](Vector2 p) { return std::max(Circle(p, {0.5f, 0.72f}, 0.42f), 0.72f - p.y); };
    c.Fill([](Vector2 p) { return Circle(p, {0.35f, 0.38f}, 0.1f); }, Color::FromRgb(0x43a047));
    c.Fill([](Vector2 p) { return Circle(p, {0.55f, 0.33f}, 0.1f); }, Color::FromRgb(0xe53935));
    c.Fill([](Vector2 p) { return Circle(p, {0.7f, 0.4f}, 0.09f); }, Color::FromRgb(0x66bb6a));
    // Adding 0.22 to y before measuring moves the shell up by 0.22: its flat edge lands at y = 0.5
    // and its bottom at 0.92. It is painted after the fillings so that they seem to stick out from
    // behind it.
    c.Fill([&](Vector2 p) { return shell({p.x, p.y + 0.22f}) - 0.03f; }, Color::FromRgb(0x8d5a00));
    c.Fill([&](Vector2 p) { return shell({p.x, p.y + 0.22f}); },
           [](Vector2 p) { return Vertical(Color::FromRgb(0xffe082), Color::FromRgb(0xffa000), p); });
}

void PaintToiletPaper(Canvas& c) {
    c.Fill([](Vector2 p) { return Box(p, {0.45f, 0.5f}, {0.28f, 0.3f}, 0.06f); }, Color::FromRgb(0x9e9e9e));
    c.Fill([](Vector2 p) { return Box(p, {0.45f, 0.5f}, {0.25f, 0.27f}, 0.05f); }, Color::FromRgb(0xfafafa));
    c.Fill([](Vector2 p) { return Circle(p, {0.72f, 0.5f}, 0.17f); }, Color::FromRgb(0xe0e0e0));
    c.Fill([](Vector2 p) { return Circle(p, {0.72f, 0.5f}, 0.06f); }, Color::FromRgb(0x795548));
}

std::vector<Vector2> ShieldShape() {
    return {{0.5f, 0.08f}, {0.85f, 0.2f}, {0.8f, 0.6f}, {0.5f, 0.92f}, {0.2f, 0.6f}, {0.15f, 0.2f}};
}

void PaintShield(Canvas& c) {
    auto s = ShieldShape();
    c.Fill([&](Vector2 p) { return Polygon(p, s) - 0.03f; }, Color::FromRgb(0xeceff1));
    // Adding to the distance shrinks the shape. With the pale layer grown by 0.03 and this one
    // shrunk by 0.03, the border is 0.06 wide.
    c.Fill([&](Vector2 p) { return Polygon(p, s) + 0.03f; },
           [](Vector2 p) { return Vertical(Color::FromRgb(0x4fc3f7), Color::FromRgb(0x1565c0), p); });
}

void PaintStar(Canvas& c) {
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between the outer and inner radius. Starting
        // at -90 puts the first tip straight up.
        float a = (-90.0f + i * 36.0f) * kPi / 180.0f, r = i % 2 ? 0.19f : 0.44f;
        star.push_back({0.5f + std::cos(a) * r, 0.53f + std::sin(a) * r});
    }
    c.Fill([&](Vector2 p) { return Polygon(p, star) - 0.03f; }, Color::FromRgb(0xe65100));
    c.Fill([&](Vector2 p) { return Polygon(p, star); },
           [](Vector2 p) { return Vertical(Color::FromRgb(0xfff59d), Color::FromRgb(0xffb300), p); });
}

void PaintLock(Canvas& c) {
    auto shackle = Arc({0.5f, 0.42f}, 0.17f, 180.0f, 360.0f, 16);
    // The arc passes over the top and ends at y = 0.42 on both sides; these extra points add
    // straight legs down to 0.5. The lock's body, painted next, starts at 0.46 and hides their
    // ends.
    shackle.insert(shackle.begin(), {0.33f, 0.5f});
    shackle.push_back({0.67f, 0.5f});
    c.Fill([&](Vector2 p) { return Polyline(p, shackle, 0.05f); }, Color::FromRgb(0x90a4ae));
    c.Fill([](Vector2 p) { return Box(p, {0.5f, 0.67f}, {0.27f, 0.21f}, 0.05f); }, Color::FromRgb(0xffb300));
    c.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.64f}, 0.05f); }, Color::FromRgb(0x5d4037));
}

void PaintArrow(Canvas& c, bool left) {
    auto pts = left ? std::vector<Vector2>{{0.7f, 0.15f}, {0.25f, 0.5f}, {0.7f, 0.85f}}
                    : std::vector<Vector2>{{0.3f, 0.15f}, {0.75f, 0.5f}, {0.3f, 0.85f}};
    // A translucent layer grown by 0.06 under a white one grown by 0.03 leaves a dark rim 0.03
    // wide, which keeps the arrow readable on light backgrounds. Growing the shape also rounds its
    // corners.
    c.Fill([&](Vector2 p) { return Polygon(p, pts) - 0.06f; }, Color(0, 0, 0, 0.35f));
    c.Fill([&](Vector2 p) { return Polygon(p, pts) - 0.03f; }, Color::white());
}

void PaintClose(Canvas& c) {
    c.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.45f); }, Color::FromRgb(0xd32f2f));
    c.Fill([](Vector2 p) {
        return std::min(Segment(p, {0.32f, 0.32f}, {0.68f, 0.68f}, 0.06f), Segment(p, {0.68f, 0.32f}, {0.32f, 0.68f}, 0.06f));
    },
           Color::white());
}

// A rounded white panel with a soft top light and a rim: buttons, bars and backgrounds that
// the image's colour tints.
void PaintPanel(Canvas& c) {
    // The panel fills the whole picture and not just the unit square. At 200 by 100 the half size
    // is (1, 0.5), the corner radius 0.175 and the rim 0.04, and the inner box gets a radius of
    // 0.135 so that its corners run parallel to the outer ones.
    Vector2 tl = c.topLeft(), br = c.bottomRight();
    Vector2 centre = (tl + br) * 0.5f, half = (br - tl) * 0.5f;
    float radius = std::min(half.x, half.y) * 0.35f;
    c.Fill([&](Vector2 p) { return Box(p, centre, half, radius); }, Color(0.72f, 0.72f, 0.72f, 1));
    float inset = std::min(half.x, half.y) * 0.08f;
    c.Fill([&](Vector2 p) { return Box(p, centre, {half.x - inset, half.y - inset}, std::max(radius - inset, 0.0f)); },
           [&](Vector2 p) { return Color::Lerp(Color::white(), Color(0.88f, 0.88f, 0.88f, 1), (p.y - tl.y) / (br.y - tl.y)); });
}

bool Has(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

}  // namespace

// The tests run in order and the first match wins, so where a name holds several of the words,
// moving a branch changes its picture. Returns false only for an unusable size, and then leaves
// rgba as it was.
bool PaintSprite(std::string_view rawName, int width, int height, std::vector<uint8_t>& rgba) {
    // At the largest size the float canvas takes 4096 * 4096 * 4 floats, about 268 million bytes,
    // before the bytes of the result are added.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    std::string name(rawName);
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    Canvas c(width, height);
    if (Has(name, "countdown")) {
        // Takes the text after the last underscore, so "countdown_3" gives "3". Without an
        // underscore the search returns npos, and adding 1 wraps to 0, so the whole name is passed
        // on. The view points into name, which outlives the call.
        std::string_view tail = std::string_view(name).substr(name.find_last_of('_') + 1);
        PaintCountdown(c, tail);
    } else if (Has(name, "heart") || Has(name, "life") || Has(name, "lives")) {
        PaintHeart(c);
    } else if (Has(name, "coin") || Has(name, "soft")) {
        PaintCoin(c);
    } else if (Has(name, "gem") || Has(name, "hard")) {
        PaintGem(c);
    } else if (Has(name, "drink")) {
        // Tested before energy, so a name like "energy_drink" gets the can and not the bare bolt.
        PaintEnergy(c, true);
    } else if (Has(name, "energy") || Has(name, "boost")) {
        PaintEnergy(c, false);
    } else if (Has(name, "laser")) {
        PaintLaser(c);
    } else if (Has(name, "megaphone") || Has(name, "sound")) {
        PaintMegaphone(c);
    } else if (Has(name, "taco") || Has(name, "bomb")) {
        PaintTaco(c);
    } else if (Has(name, "toilet") || Has(name, "paper")) {
        PaintToiletPaper(c);
    } else if (Has(name, "shield")) {
        PaintShield(c);
    } else if (Has(name, "star") || Has(name, "level")) {
        PaintStar(c);
    } else if (Has(name, "lock")) {
        PaintLock(c);
    } else if (Has(name, "left")) {
        // Tested before arrow, so "arrow_left" points left while a plain "arrow" points right.
        PaintArrow(c, true);
    } else if (Has(name, "right") || Has(name, "arrow")) {
        PaintArrow(c, false);
    } else if (Has(name, "close")) {
        PaintClose(c);
    } else {
        // A name without a known word still succeeds and gets the neutral panel.
        PaintPanel(c);
    }
    c.Store(rgba);
    return true;
}

}  // namespace content::look
