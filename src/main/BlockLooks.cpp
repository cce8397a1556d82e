/*
 * Draws the pictures of the board's blocks from shapes in code, and decides which picture an image
 * id or a renderer stands for. An id is split into words and matched against keywords, while a
 * renderer is read through its material parameters; both give a BlockArt of kind and colour. The
 * painter passes that on as a short text name, which is parsed back when the picture has to be
 * drawn. Shapes are laid out in a square from about -1 to 1 on both axes, so they do not depend on
 * the pixel size.
 */
#include "main/BlockLooks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "board/BoardGeometry.h"
#include "platform/render/RenderData.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Client {
namespace {

using Platform::Color;
using Platform::Sdl::Capsule;
using Platform::Sdl::Circle;
using Platform::Sdl::Len;
using Platform::Sdl::Mix;
using Platform::Sdl::Pixels;
using Platform::Sdl::Polygon;
using Platform::Sdl::Regular;
using Platform::Sdl::RoundBox;
using Platform::Sdl::ShapeCanvas;
using Platform::Sdl::Shade;
using Platform::Sdl::Star;
using Platform::Sdl::WithAlpha;
using P = Platform::Sdl::ShapePoint;

// Stands for a negative colour, meaning a block that has none.
const Color kNeutral{0.62f, 0.66f, 0.74f, 1};
const Color kWhite{1, 1, 1, 1};

// Layers are painted over one another, so their order matters: the larger dark box remains visible
// as a rim 0.92 - 0.84 = 0.08 wide, and the pale highlight goes on last.
void Body(ShapeCanvas& cv, Color c) {
    cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.92f, 0.92f}, 0.3f); }, Shade(c, 0.5f));
    cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.84f, 0.84f}, 0.25f); },
            [c](P p) { return Mix(Shade(c, 0.82f), Mix(c, kWhite, 0.25f), (p.y + 1) / 2); });
    cv.Fill([](P p) { return RoundBox(p, {0, 0.55f}, {0.58f, 0.16f}, 0.16f); }, WithAlpha(kWhite, 0.28f));
}

// Gives colours 0 to 5 a shape each, so that blocks differ by more than their hue. Other numbers
// add nothing: -1 leaves a plain body, and 6, which BlockColour wraps to red, has no emblem
// either.
void Emblem(ShapeCanvas& cv, int colour) {
    const Color ink = WithAlpha(kWhite, 0.85f);
    switch (colour) {
        case 0: cv.Fill([](P p) { return Circle(p, {0, -0.05f}, 0.36f); }, ink); break;
        case 1: {
            // The corners are computed once and captured by value, instead of being worked out
            // again for each point tested.
            auto s = Star(5, 0.48f, 0.2f, {0, -0.05f});
            cv.Fill([s](P p) { return Polygon(p, s); }, ink);
            break;
        }
        case 2: {
            // The angle is a quarter turn, pi / 2, which puts a corner on the vertical axis so
            // that the triangle stands upright.
            auto t = Regular(3, 0.48f, 1.5707963f, {0, -0.1f});
            cv.Fill([t](P p) { return Polygon(p, t); }, ink);
            break;
        }
        case 3: {
            auto d = Regular(4, 0.44f, 1.5707963f, {0, -0.05f});
            cv.Fill([d](P p) { return Polygon(p, d); }, ink);
            break;
        }
        case 4: {
            auto h = Regular(6, 0.4f, 0, {0, -0.05f});
            cv.Fill([h](P p) { return Polygon(p, h); }, ink);
            break;
        }
        case 5:
            cv.Fill([](P p) {
                // The shape functions return a signed distance, negative inside, so the smaller of
                // two distances is the union of the shapes: here two crossed bars make a plus.
                return std::min(RoundBox(p, {0, -0.05f}, {0.4f, 0.12f}, 0.06f),
                                RoundBox(p, {0, -0.05f}, {0.12f, 0.4f}, 0.06f));
            }, ink);
            break;
        default: break;
    }
}

Pixels Draw(BlockArt key, int size) {
    ShapeCanvas cv(size);
    // The mix block, the treasure box, the bonus point and the ice do not use this colour; they
    // have fixed ones.
    const Color c = key.colour >= 0 ? BlockColour(key.colour) : kNeutral;
    switch (key.kind) {
        case BlockArtKind::Face:
            Body(cv, c);
            Emblem(cv, key.colour);
            break;
        case BlockArtKind::Mix:
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.92f, 0.92f}, 0.3f); }, Shade(kWhite, 0.35f));
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.84f, 0.84f}, 0.25f); }, [](P p) {
                // The angle is moved from -pi..pi to 0..2 pi and cut into six equal sectors.
                // Straight along positive y it is 1.5 pi, so 0.75 * 6 = 4.5 gives sector 4,
                // purple. The remainder brings a full turn, which would be sector 6, back to 0.
                float a = std::atan2(p.y, p.x) + 3.1415926f;
                int sector = static_cast<int>(a / 6.2831853f * kBlockColours) % kBlockColours;
                return BlockColour(sector);
            });
            // Taking the absolute distance and subtracting 0.07 keeps the points within 0.07 of
            // the circle, a ring from 0.35 to 0.49. The star below, with a radius of 0.26, fits
            // inside it.
            cv.Fill([](P p) { return std::fabs(Circle(p, {0, 0}, 0.42f)) - 0.07f; }, kWhite);
            {
                auto s = Star(4, 0.26f, 0.1f);
                cv.Fill([s](P p) { return Polygon(p, s); }, kWhite);
            }
            break;
        case BlockArtKind::Line: {
            Body(cv, c);
            // The corners follow the outline of a double-headed arrow along the x axis. Ids with
            // "horizontal" and with "vertical" both lead here, so the picture does not tell the
            // direction.
            const std::vector<P> arrow{{-0.78f, 0},    {-0.42f, 0.34f}, {-0.42f, 0.13f}, {0.42f, 0.13f},
                                       {0.42f, 0.34f}, {0.78f, 0},      {0.42f, -0.34f}, {0.42f, -0.13f},
                                       {-0.42f, -0.13f}, {-0.42f, -0.34f}};
            // Subtracting 0.06 from the distance grows the arrow by that much. The dark copy must
            // come first, so that the white one leaves just its edge visible.
            cv.Fill([arrow](P p) { return Polygon(p, arrow) - 0.06f; }, Shade(c, 0.35f));
            cv.Fill([arrow](P p) { return Polygon(p, arrow); }, kWhite);
            break;
        }
        case BlockArtKind::Bomb: {
            const Color shell{0.16f, 0.16f, 0.2f, 1};
            // The fuse goes under the shell, which hides its lower end: that end lies about 0.67
            // from the shell's centre, within the radius of 0.8.
            cv.Fill([](P p) { return Capsule(p, {0.3f, 0.5f}, {0.58f, 0.8f}, 0.08f); }, Color{0.55f, 0.38f, 0.2f, 1});
            cv.Fill([](P p) { return Circle(p, {0, -0.1f}, 0.8f); }, shell);
            // This ring, from 0.52 to 0.72, is where the bomb shows its colour.
            cv.Fill([](P p) { return std::fabs(Circle(p, {0, -0.1f}, 0.62f)) - 0.1f; }, c);
            cv.Fill([](P p) { return Circle(p, {-0.25f, 0.18f}, 0.16f); }, WithAlpha(kWhite, 0.6f));
            auto spark = Star(6, 0.22f, 0.09f, {0.64f, 0.8f});
            cv.Fill([spark](P p) { return Polygon(p, spark); }, Color{1, 0.85f, 0.2f, 1});
            break;
        }
        case BlockArtKind::Bolt: {
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.94f); }, Shade(c, 0.45f));
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.86f); },
                    [c](P p) { return Mix(c, kWhite, 0.45f - 0.35f * Len(p)); });
            const std::vector<P> bolt{{0.18f, 0.78f}, {-0.42f, -0.05f}, {-0.06f, -0.05f}, {-0.22f, -0.78f},
                                      {0.44f, 0.12f}, {0.08f, 0.12f},   {0.3f, 0.78f}};
            cv.Fill([bolt](P p) { return Polygon(p, bolt) - 0.07f; }, Shade(c, 0.3f));
            cv.Fill([bolt](P p) { return Polygon(p, bolt); }, Color{1, 0.97f, 0.6f, 1});
            break;
        }
        case BlockArtKind::TreasureBox: {
            const Color wood{0.58f, 0.34f, 0.13f, 1}, gold{0.98f, 0.78f, 0.2f, 1};
            cv.Fill([](P p) { return RoundBox(p, {0, -0.05f}, {0.86f, 0.66f}, 0.12f); }, Shade(wood, 0.6f));
            cv.Fill([](P p) { return RoundBox(p, {0, -0.05f}, {0.78f, 0.58f}, 0.1f); }, wood);
            // The lid line comes before the straps and the lock, so that they run over it.
            cv.Fill([](P p) { return RoundBox(p, {0, 0.16f}, {0.8f, 0.05f}, 0.02f); }, Shade(wood, 0.5f));
            cv.Fill([](P p) {
                return std::min(RoundBox(p, {-0.48f, -0.05f}, {0.08f, 0.6f}, 0.02f),
                                RoundBox(p, {0.48f, -0.05f}, {0.08f, 0.6f}, 0.02f));
            }, gold);
            cv.Fill([](P p) { return RoundBox(p, {0, 0.05f}, {0.14f, 0.18f}, 0.05f); }, gold);
            break;
        }
        case BlockArtKind::BonusPoint: {
            const Color gold{0.98f, 0.78f, 0.2f, 1};
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.86f); }, Shade(gold, 0.62f));
            cv.Fill([](P p) { return Circle(p, {0, 0}, 0.76f); }, gold);
            cv.Fill([](P p) { return std::fabs(Circle(p, {0, 0}, 0.58f)) - 0.04f; }, Shade(gold, 0.75f));
            cv.Fill([](P p) {
                return std::min(RoundBox(p, {0, 0}, {0.36f, 0.1f}, 0.05f), RoundBox(p, {0, 0}, {0.1f, 0.36f}, 0.05f));
            }, kWhite);
            break;
        }
        case BlockArtKind::Ice:
            // Half transparent and without a body, so that what lies under the ice remains
            // visible.
            cv.Fill([](P p) { return RoundBox(p, {0, 0}, {0.94f, 0.94f}, 0.26f); }, Color{0.72f, 0.9f, 1, 0.5f});
            cv.Fill([](P p) { return std::fabs(RoundBox(p, {0, 0}, {0.88f, 0.88f}, 0.24f)) - 0.05f; },
                    WithAlpha(kWhite, 0.85f));
            cv.Fill([](P p) {
                return std::min(Capsule(p, {-0.55f, 0.1f}, {0.1f, 0.7f}, 0.05f),
                                Capsule(p, {-0.2f, -0.5f}, {0.55f, 0.25f}, 0.04f));
            }, WithAlpha(kWhite, 0.7f));
            break;
    }
    return cv.Take();
}

// Accepts the keyword alone or followed by nothing but digits: "block" and "block3" match "block",
// while "blocked" does not. A word shorter than the keyword already fails the comparison.
bool WordIs(const std::string& word, std::string_view keyword) {
    if (word.compare(0, keyword.size(), keyword) != 0) return false;
    for (std::size_t i = keyword.size(); i < word.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    return true;
}


// The renderer's own property block wins over its material. The test is whether the value is
// present, so a 0 in the block still overrides the material.
std::optional<float> Param(const Platform::Renderer& r, std::string_view name) {
    if (auto v = r.propertyBlock().FindFloat(name)) return v;
    if (r.material) return r.material->FindFloat(name);
    return std::nullopt;
}

// The block face a renderer's parameters ask for (the face strip's cell), if it carries them.
std::optional<BlockArt> BlockFace(const Platform::Renderer& r) {
    // The scroll value marks a renderer as showing a block face; without it there is no picture to
    // name.
    auto scroll = Param(r, "_BlockScrollValue");
    if (!scroll) return std::nullopt;
    if (Param(r, "_IsMixBlock").value_or(0) >= 0.5f) return BlockArt{BlockArtKind::Mix, -1};
    int count = static_cast<int>(std::lround(Param(r, "_BlockMaxNum").value_or(kBlockColours)));
    // Keeps the remainder below from dividing by zero.
    if (count <= 0) count = kBlockColours;
    // The scroll is rounded and wrapped into the strip: with 6 faces, 7 becomes 1. A C++ remainder
    // keeps the sign, so -1 stays -1 and the next step lifts it to 5.
    int face = static_cast<int>(std::lround(*scroll)) % count;
    if (face < 0) face += count;
    return BlockArt{BlockArtKind::Face, face};
}

// A picture's name for the window's cache: "<kind>:<colour>".
std::string NameOf(BlockArt art) { return std::to_string(static_cast<int>(art.kind)) + ":" + std::to_string(art.colour); }

// The inverse of NameOf, giving nothing for a name of another form. The kind is checked before the
// cast, with Ice as the upper bound, so a kind added after Ice needs this bound moved.
std::optional<BlockArt> ArtOfName(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto kind = Base::TryParseIntegerIn(name.substr(0, colon), 0, static_cast<int>(BlockArtKind::Ice), Base::kExactNumber);
    const auto colour = Base::TryParseIntegerIn(name.substr(colon + 1), -1, std::numeric_limits<int>::max(), Base::kExactNumber);
    if (!kind || !colour) return std::nullopt;
    return BlockArt{static_cast<BlockArtKind>(*kind), *colour};
}

}  // namespace

// Wraps past the end of the table, so 8 gives 2, green. Negative faces are handled first, because
// a negative remainder cast to an unsigned index would point far outside the array.
Platform::Color BlockColour(int face) {
    static constexpr std::array<Platform::Color, kBlockColours> kColours{{
        {0.91f, 0.24f, 0.22f, 1},  // red
        {0.98f, 0.79f, 0.16f, 1},  // yellow
        {0.3f, 0.74f, 0.3f, 1},    // green
        {0.2f, 0.5f, 0.93f, 1},    // blue
        {0.63f, 0.33f, 0.86f, 1},  // purple
        {0.74f, 0.77f, 0.82f, 1},  // silver
    }};
    if (face < 0) return kNeutral;
    return kColours[static_cast<std::size_t>(face % kBlockColours)];
}

// Splits the id into lower-case words, finds the kind from the keywords and then the colour from a
// number. A capital begins a new word only after a lower-case letter, so "ICE" remains one word.
std::optional<BlockArt> BlockArtForImageId(std::string_view id) {
    std::vector<std::string> words;
    std::string word;
    char previous = 0;
    for (char ch : id) {
        // camelCase names split into words too ("objTreasureBox": obj, treasure, box).
        const bool wordStart = std::isupper(static_cast<unsigned char>(ch)) && std::islower(static_cast<unsigned char>(previous));
        previous = ch;
        if (wordStart && !word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is cleared before the next word
            // is gathered.
            word.clear();
        }
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    // The last word has no separator after it to push it.
    if (!word.empty()) words.push_back(std::move(word));

    BlockArt key;
    struct Rule {
        std::string_view keyword;
        BlockArtKind kind;
    };
    // Joined forms such as "treasurebox" have entries of their own, because WordIs does not accept
    // further letters after a keyword.
    static constexpr Rule kRules[] = {
        {"mix", BlockArtKind::Mix},          {"mixblock", BlockArtKind::Mix},       {"missile", BlockArtKind::Line},
        {"line", BlockArtKind::Line},        {"horizontal", BlockArtKind::Line},    {"vertical", BlockArtKind::Line},
        {"bomb", BlockArtKind::Bomb},        {"bolt", BlockArtKind::Bolt},          {"thunderbolt", BlockArtKind::Bolt},
        {"treasure", BlockArtKind::TreasureBox}, {"treasurebox", BlockArtKind::TreasureBox},
        {"bonus", BlockArtKind::BonusPoint}, {"bonuspoint", BlockArtKind::BonusPoint},
        {"ice", BlockArtKind::Ice},          {"block", BlockArtKind::Face},         {"blocks", BlockArtKind::Face},
    };
    bool found = false;
    // A specific kind beats the general "block", in either order: "ice_block_2" stays ice, and
    // "block_bomb" changes from a face to a bomb. Among specific kinds the first one found stays.
    for (const auto& w : words) {
        for (const auto& r : kRules)
            if (WordIs(w, r.keyword) && (!found || key.kind == BlockArtKind::Face)) {
                key.kind = r.kind;
                found = true;
            }
    }
    if (!found) return std::nullopt;
    // The colour: the last number in the id, counted from 1.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        // Counts the digits at the end of the word, so "block12" gives 12 and not 2.
        std::size_t digits = 0;
        while (digits < it->size() && std::isdigit(static_cast<unsigned char>((*it)[it->size() - 1 - digits]))) ++digits;
        if (digits == 0) continue;
        // A digit run beyond int is no colour (the id is outside text).
        const std::optional<int> n = Base::TryParseInt(std::string_view(*it).substr(it->size() - digits), Base::kExactNumber);
        // "block_3" gives colour 2, green. A number outside 1 to 6 leaves the colour at its
        // default.
        if (n && *n >= 1 && *n <= kBlockColours) key.colour = *n - 1;
        // The search ends at the last word with a number even if that is no colour: in
        // "block_2_40" the 40 is rejected and the 2 is not tried.
        break;
    }
    return key;
}

// Sizes below 4, zero and negative ones included, are drawn at 4.
Pixels RasterizeBlockArt(BlockArt art, int size) { return Draw(art, std::max(size, 4)); }

Platform::Sdl::Painter BlockPainter() {
    Platform::Sdl::Painter painter;
    painter.pictureFor = [](std::string_view imageId, int variant) -> std::string {
        std::optional<BlockArt> art = BlockArtForImageId(imageId);
        if (!art) return {};
        // A variant of 0 or more replaces the colour read from the id; a negative one keeps it.
        if (variant >= 0) art->colour = variant;
        return NameOf(*art);
    };
    painter.pictureOfRenderer = [](const Platform::Renderer& r) -> std::string {
        const std::optional<BlockArt> art = BlockFace(r);
        return art ? NameOf(*art) : std::string();
    };
    // Painting receives just the name and a size, so whatever affects the look must be part of the
    // name. A name that does not parse gives an empty picture.
    painter.paint = [](const std::string& name, int size) {
        const std::optional<BlockArt> art = ArtOfName(name);
        return art ? RasterizeBlockArt(*art, size) : Pixels{};
    };
    return painter;
}

Platform::Sdl::LookResolver BlockSkeletonLooks() {
    Platform::Sdl::LookResolver byName =
        Platform::Sdl::SkeletonLooks<Platform::SkeletonAnimation>({BoardGeometry::PITCH, BoardGeometry::PITCH});
    // Holds byName by value, since the returned resolver outlives this call. A look whose image id
    // names no block is turned down, which leaves other skeletons alone.
    return [byName](const Platform::Component& c) -> std::optional<Platform::Sdl::GeneratedLook> {
        auto look = byName(c);
        if (!look || !BlockArtForImageId(look->imageId)) return std::nullopt;
        if (const auto* rt = c.transform().rectTransform()) look->size = rt->size();  // a skeleton on a canvas
        return look;
    };
}

// The two belong together: the resolver lets through the skeletons whose image id the painter can
// turn into a picture, both judging by BlockArtForImageId.
void AddBlockLooks(Platform::Sdl::SdlBackend& window) {
    window.AddPainter(BlockPainter());
    window.AddLookResolver(BlockSkeletonLooks());
}

}  // namespace Brindle::Client
