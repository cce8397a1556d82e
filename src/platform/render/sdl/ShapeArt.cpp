/*
 * Paints pictures on the CPU from signed distance functions. A shape maps a point to its distance
 * from the edge; Fill samples it at pixel centres, turns the distance into coverage and blends the
 * colour over what is there, so later fills lie on top. The canvas holds premultiplied floats
 * until Take converts them to straight-alpha bytes.
 */
#include "platform/render/sdl/ShapeArt.h"

#include <algorithm>
#include <cmath>

namespace Brindle::Platform::Sdl {

using P = ShapePoint;

float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

float Circle(P p, P c, float r) { return Len(p - c) - r; }

// Measures from a box shrunk by r, then takes r off again, which rounds the corners without
// growing the box. With half 0.98 and r 0.16, the point (0.98, 0) gives 0.16 - 0.16 = 0, exactly
// on the edge.
float RoundBox(P p, P c, P half, float r) {
    P q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    P outer{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(outer) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the nearest point of the segment a-b, less r. The two ends must differ, since the
// projection divides by the squared length.
float Capsule(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(P{pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. Needs at least one
// corner, as v[0] is read first.
float Polygon(P p, const std::vector<P>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge that a ray from p crosses; an odd number of crossings
        // leaves it negative, which means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<P> Regular(int n, float r, float rotation, P c) {
    std::vector<P> v;
    for (int i = 0; i < n; ++i) {
        float a = rotation + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

std::vector<P> Star(int points, float outer, float inner, P c) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and turns half a point's spacing each step, 36 degrees for five
        // points, so outer and inner corners alternate.
        float a = 1.5707963f + 3.1415926f * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

ShapeCanvas::ShapeCanvas(int size) : size_(size), px_(static_cast<std::size_t>(size) * size, Color{0, 0, 0, 0}) {}

void ShapeCanvas::Fill(const std::function<float(P)>& sdf, const std::function<Color(P)>& colour) {
    // One pixel's width in unit coordinates: 0.02 for a canvas of 100.
    const float aa = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            P p{(static_cast<float>(x) + 0.5f) * aa - 1, 1 - (static_cast<float>(y) + 0.5f) * aa};
            float d = sdf(p);
            if (d > aa) continue;
            // Coverage falls from 1 to 0 across one pixel centred on the edge; a distance of 0
            // gives one half.
            float cover = std::clamp(0.5f - d / aa, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color c = colour(p);
            float a = c.a * cover;
            auto& o = px_[static_cast<std::size_t>(y) * size_ + x];
            o = {c.r * a + o.r * (1 - a), c.g * a + o.g * (1 - a), c.b * a + o.b * (1 - a), a + o.a * (1 - a)};
        }
}

void ShapeCanvas::Fill(const std::function<float(P)>& sdf, Color c) {
    Fill(sdf, [c](P) { return c; });
}

Pixels ShapeCanvas::Take() const {
    Pixels out{size_, size_, std::vector<std::uint8_t>(px_.size() * 4)};
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Color& c = px_[i];
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // Undoes the premultiplication; a clear pixel divides by 1 instead of 0.
        float a = c.a > 0 ? c.a : 1;
        out.rgba[i * 4 + 0] = byte(c.r / a);
        out.rgba[i * 4 + 1] = byte(c.g / a);
        out.rgba[i * 4 + 2] = byte(c.b / a);
        out.rgba[i * 4 + 3] = byte(c.a);
    }
    return out;
}

Color Pixels::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Pixels RasterizePanel(int size) {
    const Color white{1, 1, 1, 1};
    ShapeCanvas cv(std::max(size, 4));
    // The darker box goes first, and the smaller white one leaves a rim 0.08 wide, 4 pixels at
    // size 100.
    cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.98f, 0.98f}, 0.16f); }, Shade(white, 0.78f));
    cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.9f, 0.9f}, 0.12f); }, white);
    return cv.Take();
}

Pixels Greyscale(const Pixels& in) {
    Pixels out = in;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const float l = 0.299f * in.rgba[i] + 0.587f * in.rgba[i + 1] + 0.114f * in.rgba[i + 2];
        const auto g = static_cast<std::uint8_t>(std::lround(std::clamp(l, 0.0f, 255.0f)));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = g;
    }
    return out;
}

}  // namespace Brindle::Platform::Sdl
