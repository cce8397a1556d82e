#pragma once
// Generated pictures for sprites that have no image file. The window draws a plain rounded panel
// (tinted by the drawing colour) for any of them by itself; layers above the engine add painters
// that name and paint pictures of their own (the game's blocks, say). Pictures are drawn from
// shapes by signed distance on the CPU (antialiased), once, and cached as textures by the window.
//
//   ShapeCanvas canvas(96);
//   canvas.Fill([](ShapePoint p) { return Circle(p, {0, 0}, 0.8f); }, Color{1, 0, 0, 1});
//   Pixels picture = canvas.Take();                        // 96 x 96 RGBA
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Brindle::Platform {
class Renderer;
}

namespace Brindle::Platform::Sdl {

// Straight-alpha RGBA bytes, row by row from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Color At(int x, int y) const;
};

// ---- drawing from shapes: unit coordinates, x right and y up, both -1..1 ----
struct ShapePoint {
    float x, y;
};
inline ShapePoint operator-(ShapePoint a, ShapePoint b) { return {a.x - b.x, a.y - b.y}; }
float Dot(ShapePoint a, ShapePoint b);
float Len(ShapePoint a);

// Signed distances (negative inside).
float Circle(ShapePoint p, ShapePoint centre, float radius);
float RoundBox(ShapePoint p, ShapePoint centre, ShapePoint half, float radius);
float Capsule(ShapePoint p, ShapePoint a, ShapePoint b, float radius);
float Polygon(ShapePoint p, const std::vector<ShapePoint>& corners);  // a simple polygon
std::vector<ShapePoint> Regular(int n, float radius, float rotation, ShapePoint centre = {0, 0});
std::vector<ShapePoint> Star(int points, float outer, float inner, ShapePoint centre = {0, 0});

Color Mix(Color a, Color b, float t);
Color Shade(Color c, float k);
Color WithAlpha(Color c, float a);

// A square premultiplied canvas; each fill covers what its distance function holds inside.
class ShapeCanvas {
public:
    explicit ShapeCanvas(int size);
    void Fill(const std::function<float(ShapePoint)>& sdf, const std::function<Color(ShapePoint)>& colour);
    void Fill(const std::function<float(ShapePoint)>& sdf, Color c);
    Pixels Take() const;

private:
    int size_;
    std::vector<Color> px_;
};

// The window's own picture for an image without a file that no painter names: a rounded panel.
Pixels RasterizePanel(int size);
// The same picture in grey (luma), alpha kept: drawn over the picture for desaturation.
Pixels Greyscale(const Pixels& in);

// Pictures of a layer above the engine. The window asks its painters in the order they were
// added; the first that names a picture draws it. Names are the painter's own (the window keeps
// one cached picture per painter and name).
struct Painter {
    // The picture an image id (a sprite's path or name, a look's id, an object's name) asks for,
    // with a variant a look may set (-1: the id's own); "" when this painter has none for it.
    std::function<std::string(std::string_view imageId, int variant)> pictureFor;
    // The picture a world sprite's own material parameters ask for, before its sprite; "" for none.
    // May be empty.
    std::function<std::string(const Renderer& renderer)> pictureOfRenderer;
    // The named picture, `size` pixels square.
    std::function<Pixels(const std::string& name, int size)> paint;
};

}  // namespace Brindle::Platform::Sdl
