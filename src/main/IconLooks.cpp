/*
 * Turns an image id into a picture in two steps: the last path segment is parsed into an IconArt,
 * and its kind picks a function that paints shapes on a ShapeCanvas. A Shape gives the distance of
 * a point from an outline, negative inside, so std::min joins shapes, std::max keeps their
 * overlap, and a negated shape cuts a hole. Fills are layered, later ones over earlier ones, which
 * makes their order part of each drawing. The painter returns the bare segment as the picture's
 * name and parses it again to paint, so nothing is stored between the two calls.
 */
#include "main/IconLooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/Numbers.h"

namespace Brindle::Client {
namespace {

using Platform::Color;
using Platform::Sdl::Capsule;
using Platform::Sdl::Circle;
using Platform::Sdl::Mix;
using Platform::Sdl::Pixels;
using Platform::Sdl::Polygon;
using Platform::Sdl::Regular;
using Platform::Sdl::RoundBox;
using Platform::Sdl::Shade;
using Platform::Sdl::ShapeCanvas;
using Platform::Sdl::Star;
using Platform::Sdl::WithAlpha;
using P = Platform::Sdl::ShapePoint;
using Shape = std::function<float(P)>;

// A quarter and an eighth of a full turn, in radians.
constexpr float kQuarter = 1.5707963f, kEighth = 0.7853982f;
const Color kWhite{1, 1, 1, 1};

// The point p as seen from a shape turned by `angle` about c.
P Local(P p, P c, float angle) {
    // The point is turned back by the angle instead of turning the shape. With c at the origin and
    // a quarter turn, the point (0, 1) becomes (1, 0). The result is relative to c, so callers
    // place their box around the origin, not around c.
    const float s = std::sin(-angle), k = std::cos(-angle);
    const P d = p - c;
    return {d.x * k - d.y * s, d.x * s + d.y * k};
}

// A glyph as the blocks draw their marks: a dark rim, then the colour lit from above.
void Inked(ShapeCanvas& cv, const Shape& shape, Color c, float rim = 0.07f) {
    // Subtracting rim from the distance grows the shape by that much on every side. This larger
    // copy has to be filled first, or it would cover the coloured one. The colour then runs from a
    // darker shade at y = -1 to a lighter one at y = 1.
    cv.Fill([shape, rim](P p) { return shape(p) - rim; }, WithAlpha(Shade(c, 0.28f), 1));
    cv.Fill(shape, [c](P p) { return Mix(Shade(c, 0.82f), Mix(c, kWhite, 0.35f), (p.y + 1) / 2); });
}

// The corners move into the closure, because the shape is used after the caller's list is gone.
Shape Poly(std::vector<P> corners) {
    return [corners = std::move(corners)](P p) { return Polygon(p, corners); };
}

// The nearest part decides the distance. The large start value means an empty list is outside
// everywhere.
Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](P p) {
        float d = 1e9f;
        for (const auto& s : parts) d = std::min(d, s(p));
        return d;
    };
}

// ---- skills ----

void Hammer(ShapeCanvas& cv) {
    // The handle rises at 45 degrees and the head, turned by minus 45, lies across it. The head
    // comes second so that it covers the handle's end.
    Inked(cv, [](P p) { return Capsule(p, {-0.6f, -0.6f}, {0.24f, 0.24f}, 0.12f); }, Color{0.66f, 0.42f, 0.2f, 1});
    Inked(cv, [](P p) { return RoundBox(Local(p, {0.3f, 0.3f}, -kEighth), {0, 0}, {0.54f, 0.24f}, 0.06f); },
          Color{0.74f, 0.77f, 0.83f, 1});
}

Shape DoubleArrow() {
    return Poly({{-0.8f, 0}, {-0.42f, 0.36f}, {-0.42f, 0.14f}, {0.42f, 0.14f}, {0.42f, 0.36f}, {0.8f, 0},
                 {0.42f, -0.36f}, {0.42f, -0.14f}, {-0.42f, -0.14f}, {-0.42f, -0.36f}});
}

void Battery(ShapeCanvas& cv) {
    const Color shell{0.9f, 0.92f, 0.95f, 1}, charge{0.38f, 0.9f, 0.38f, 1};
    // The case ends at x = 0.62 and the terminal starts at 0.6; the small overlap joins them under
    // one rim.
    Inked(cv, [](P p) { return std::min(RoundBox(p, {-0.08f, 0}, {0.7f, 0.44f}, 0.12f), RoundBox(p, {0.7f, 0}, {0.1f, 0.2f}, 0.04f)); },
          shell);
    cv.Fill([](P p) { return RoundBox(p, {-0.08f, 0}, {0.58f, 0.32f}, 0.06f); }, Color{0.14f, 0.16f, 0.22f, 1});
    // Three charge cells, each 0.26 wide and 0.37 apart, which leaves gaps of 0.11 inside the dark
    // window.
    for (float x : {-0.45f, -0.08f, 0.29f}) cv.Fill([x](P p) { return RoundBox(p, {x, 0}, {0.13f, 0.24f}, 0.04f); }, charge);
}

Shape Drop(P c, float r) {
    return [c, r](P p) {
        return std::min(Circle(p, c, r), Polygon(p, {{c.x - r * 0.87f, c.y + r * 0.5f}, {c.x, c.y + r * 2.2f}, {c.x + r * 0.87f, c.y + r * 0.5f}}));
    };
}

void Shuffle(ShapeCanvas& cv) {
    const Color ink{0.96f, 0.96f, 1, 1};
    // One arrow that starts at height `from`, crosses over and ends at height `to`. The heights
    // are captured by value, as the shapes outlive this call.
    auto path = [](float from, float to) {
        return Union({[=](P p) { return Capsule(p, {-0.8f, from}, {-0.32f, from}, 0.1f); },
                      [=](P p) { return Capsule(p, {-0.32f, from}, {0.24f, to}, 0.1f); },
                      [=](P p) { return Capsule(p, {0.24f, to}, {0.5f, to}, 0.1f); },
                      Poly({{0.42f, to + 0.28f}, {0.88f, to}, {0.42f, to - 0.28f}})});
    };
    Inked(cv, path(0.46f, -0.46f), ink);
    // Drawn second, so its dark rim cuts across the first arrow and the two read as crossing.
    Inked(cv, path(-0.46f, 0.46f), ink);
}

void SkillIcon(ShapeCanvas& cv, int skill) {
    switch (skill) {
        case 1: Hammer(cv); break;
        case 2: Inked(cv, DoubleArrow(), Color{1, 0.8f, 0.2f, 1}); break;
        case 3: Battery(cv); break;
        case 4: Inked(cv, Union({Drop({-0.42f, -0.05f}, 0.25f), Drop({0.08f, -0.5f}, 0.25f), Drop({0.45f, 0.1f}, 0.24f)}),
                      Color{0.45f, 0.72f, 1, 1});
            break;
        case 5:
            Inked(cv, Poly(Star(8, 0.9f, 0.5f)), Color{1, 0.48f, 0.15f, 1});
            cv.Fill(Poly(Star(8, 0.52f, 0.3f)), Color{1, 0.9f, 0.35f, 1});
            break;
        case 6: Shuffle(cv); break;
        // A skill number without an icon of its own still gets a picture, a white star.
        default: Inked(cv, Poly(Star(5, 0.8f, 0.35f)), kWhite); break;
    }
}

// ---- boosters ----

Color Hue(float degrees, float saturation, float value) {
    // Converts hue, saturation and value to RGB; degrees must not be negative, or the sector would
    // index before the table. Booster 3 gives 412.5 degrees, which wraps to 52.5: h is 0.875,
    // sector 0, and the colour comes to about (0.95, 0.88, 0.36).
    const float h = std::fmod(degrees, 360.0f) / 60.0f;
    const float c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = value - c;
    const int sector = static_cast<int>(h) % 6;
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return {rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m, 1};
}

// Twelve emblems repeat: booster 2 and booster 14 both give 1, the heart, and differ only by the
// hue of their badge. Booster 1 gives 0 and so takes the default star, as does booster 0 with -1.
Shape BoosterEmblem(int booster) {
    switch ((booster - 1) % 12) {
        case 1: return Union({[](P p) { return Circle(p, {-0.2f, 0.1f}, 0.24f); }, [](P p) { return Circle(p, {0.2f, 0.1f}, 0.24f); },
                              Poly({{-0.43f, 0.02f}, {0, -0.5f}, {0.43f, 0.02f}})});  // a heart
        case 2: return Poly(Regular(3, 0.5f, kQuarter, {0, -0.08f}));
        case 3: return Poly(Regular(4, 0.5f, kQuarter));
        case 4: return Poly(Regular(6, 0.46f, 0));
        case 5: return [](P p) { return std::max(Circle(p, {-0.06f, 0}, 0.46f), -Circle(p, {0.18f, 0.13f}, 0.38f)); };  // a crescent
        // The absolute distance less 0.1 turns a circle's edge into a band, here from radius 0.28
        // to 0.48, with a dot in the middle.
        case 6: return Union({[](P p) { return std::fabs(Circle(p, {0, 0}, 0.38f)) - 0.1f; }, [](P p) { return Circle(p, {0, 0}, 0.1f); }});
        case 7: return [](P p) { return std::min(RoundBox(p, {0, 0}, {0.46f, 0.14f}, 0.05f), RoundBox(p, {0, 0}, {0.14f, 0.46f}, 0.05f)); };
        case 8: return Poly(Star(6, 0.52f, 0.28f));
        case 9: return Union({[](P p) { return Circle(p, {0, -0.16f}, 0.27f); }, [](P p) { return Circle(p, {-0.34f, 0.17f}, 0.12f); },
                              [](P p) { return Circle(p, {-0.12f, 0.38f}, 0.12f); }, [](P p) { return Circle(p, {0.12f, 0.38f}, 0.12f); },
                              [](P p) { return Circle(p, {0.34f, 0.17f}, 0.12f); }});  // a paw
        case 10: return Poly(Star(4, 0.54f, 0.17f));
        case 11: return Poly(Star(8, 0.52f, 0.3f));
        default: return Poly(Star(5, 0.52f, 0.22f));
    }
}

void BoosterMark(ShapeCanvas& cv, int booster) {
    // Golden-angle hues keep neighbouring numbers far apart.
    const Color c = booster > 0 ? Hue(static_cast<float>(booster) * 137.5f, 0.62f, 0.95f) : Color{0.62f, 0.66f, 0.74f, 1};
    // The darker disc is larger by 0.1 and shows as the badge's border.
    cv.Fill([](P p) { return Circle(p, {0, 0}, 0.92f); }, Shade(c, 0.42f));
    cv.Fill([](P p) { return Circle(p, {0, 0}, 0.82f); }, [c](P p) { return Mix(Shade(c, 0.8f), Mix(c, kWhite, 0.3f), (p.y + 1) / 2); });
    const Shape emblem = BoosterEmblem(booster);
    // A grown dark copy under the emblem sets the near-white mark off from the badge.
    cv.Fill([emblem](P p) { return emblem(p) - 0.06f; }, Shade(c, 0.3f));
    cv.Fill(emblem, WithAlpha(kWhite, 0.95f));
}

// ---- the display's buttons and flags ----

void Face(ShapeCanvas& cv) {
    const Color dark{0.32f, 0.2f, 0.06f, 1};
    Inked(cv, [](P p) { return Circle(p, {0, 0}, 0.82f); }, Color{1, 0.82f, 0.25f, 1});
    for (float x : {-0.28f, 0.28f}) cv.Fill([x](P p) { return Circle(p, {x, 0.2f}, 0.11f); }, dark);
    // A ring cut by a half plane: only the part below y = -0.08 is kept.
    cv.Fill([](P p) { return std::max(std::fabs(Circle(p, {0, 0.05f}, 0.46f)) - 0.07f, p.y + 0.08f); }, dark);  // the smile
}

// A character's face: its hair by character, a band in the costume's colour; the background stays
// clear, so the face's coloured disc shows around it.
void PlayerFace(ShapeCanvas& cv, int character, int costume) {
    static constexpr Color kHair[] = {{0.42f, 0.26f, 0.12f, 1}, {0.2f, 0.16f, 0.3f, 1}, {0.85f, 0.62f, 0.2f, 1},
                                      {0.62f, 0.2f, 0.16f, 1}, {0.25f, 0.42f, 0.7f, 1}, {0.9f, 0.9f, 0.88f, 1}};
    static constexpr Color kCostume[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.35f, 0.8f, 0.4f, 1},
                                         {0.95f, 0.75f, 0.2f, 1}, {0.7f, 0.4f, 0.9f, 1}, {0.2f, 0.2f, 0.22f, 1},
                                         {0.98f, 0.55f, 0.75f, 1}, {0.4f, 0.9f, 0.9f, 1}};
    // Numbers past the table start over: with six hair colours, character 7 takes entry 1.
    const Color hair = kHair[static_cast<std::size_t>(character) % std::size(kHair)];
    // A negative costume counts as 0; with eight colours, costume 9 takes entry 1.
    const Color band = kCostume[static_cast<std::size_t>(std::max(costume, 0)) % std::size(kCostume)];
    const Color dark{0.18f, 0.12f, 0.1f, 1};
    // The hair disc is larger and sits higher than the face drawn over it, so it shows mostly
    // above the face. The band then covers the line between them.
    Inked(cv, [](P p) { return Circle(p, {0, 0.12f}, 0.72f); }, hair);
    Inked(cv, [](P p) { return Circle(p, {0, -0.1f}, 0.58f); }, Color{1, 0.84f, 0.7f, 1});
    Inked(cv, [](P p) { return RoundBox(p, {0, 0.5f}, {0.62f, 0.12f}, 0.08f); }, band);
    for (float x : {-0.22f, 0.22f}) cv.Fill([x](P p) { return Circle(p, {x, -0.05f}, 0.08f); }, dark);
    cv.Fill([](P p) { return std::max(std::fabs(Circle(p, {0, -0.12f}, 0.28f)) - 0.05f, p.y + 0.25f); }, dark);
}

void Gear(ShapeCanvas& cv) {
    const Shape gear = [](P p) {
        float d = Circle(p, {0, 0}, 0.58f);
        // Eight teeth, one every 45 degrees. Each starts at 0.44, inside the body's 0.58, so no
        // gap opens between them, and reaches out to 0.84.
        for (int i = 0; i < 8; ++i) d = std::min(d, RoundBox(Local(p, {0, 0}, static_cast<float>(i) * kEighth), {0.64f, 0}, {0.2f, 0.15f}, 0.04f));
        // The hole is cut after the teeth are joined, so that it goes through the whole gear.
        return std::max(d, -Circle(p, {0, 0}, 0.24f));
    };
    Inked(cv, gear, Color{0.9f, 0.92f, 0.96f, 1});
}

void Flag(ShapeCanvas& cv) {
    // A pennant waving from a pole; white, so that the round's state tints it.
    std::vector<P> cloth;
    constexpr int kSteps = 10;
    // The upper edge runs left to right and the lower one back again, so the corners go once
    // around the cloth without crossing. Both edges share the same slope and the same single wave,
    // which keeps the cloth 1.28 high along its length.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        cloth.push_back({-0.52f + 1.4f * t, 0.82f - 0.08f * t + 0.07f * std::sin(t * 6.2831853f)});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float t = static_cast<float>(i) / kSteps;
        cloth.push_back({-0.52f + 1.4f * t, -0.46f - 0.08f * t + 0.07f * std::sin(t * 6.2831853f)});
    }
    Inked(cv, [](P p) { return std::min(Capsule(p, {-0.66f, -0.92f}, {-0.66f, 0.84f}, 0.07f), Circle(p, {-0.66f, 0.86f}, 0.11f)); },
          Color{0.82f, 0.82f, 0.86f, 1}, 0.05f);
    Inked(cv, Poly(std::move(cloth)), kWhite, 0.06f);
}

// ---- rewards ----

void Coin(ShapeCanvas& cv) {
    const Color gold{1, 0.78f, 0.2f, 1};
    Inked(cv, [](P p) { return Circle(p, {0, 0}, 0.82f); }, gold);
    // A darker ring from radius 0.53 to 0.63, inside the coin's edge.
    cv.Fill([](P p) { return std::fabs(Circle(p, {0, 0}, 0.58f)) - 0.05f; }, Shade(gold, 0.62f));
    cv.Fill(Poly(Star(5, 0.4f, 0.17f)), Mix(gold, kWhite, 0.55f));
}

// A round face, white to take its image's tint: a turning wheel keeps within its own circle.
void Disc(ShapeCanvas& cv) {
    // The outer radius stays just under 1, the canvas edge, and the grey left around the white
    // disc is its border.
    cv.Fill([](P p) { return Circle(p, {0, 0}, 0.99f); }, Shade(kWhite, 0.7f));
    cv.Fill([](P p) { return Circle(p, {0, 0}, 0.93f); }, kWhite);
}

void Bolt(ShapeCanvas& cv) {
    Inked(cv, Poly({{0.16f, 0.9f}, {-0.5f, -0.08f}, {-0.04f, -0.08f}, {-0.2f, -0.9f}, {0.5f, 0.16f}, {0.04f, 0.16f}}),
          Color{0.4f, 0.92f, 1, 1});
}

void Shield(ShapeCanvas& cv, int metal) {
    static const Color kMetals[] = {{0.32f, 0.36f, 0.5f, 1}, {0.8f, 0.52f, 0.3f, 1}, {0.78f, 0.82f, 0.9f, 1},
                                    {1, 0.8f, 0.25f, 1},    {0.55f, 0.9f, 0.9f, 1}, {0.75f, 0.45f, 1, 1}};
    // A metal outside 0 to 5 uses entry 0, the look for other leagues.
    const Color c = kMetals[metal >= 0 && metal <= 5 ? metal : 0];
    Inked(cv, Poly({{-0.72f, 0.78f}, {0.72f, 0.78f}, {0.72f, 0.02f}, {0, -0.88f}, {-0.72f, 0.02f}}), c);
    // Metal 5 is set apart by an eight-pointed star; the others have five points.
    cv.Fill(Poly(Star(metal == 5 ? 8 : 5, 0.38f, 0.17f, {0, 0.08f})), Mix(c, kWhite, 0.6f));
}

bool Digits(std::string_view s) {
    // The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte can
    // be.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Digits turns away an empty text, a sign or a space before the parser sees it. "006" gives 6.
std::optional<int> NumberOf(std::string_view digits) {
    if (!Digits(digits)) return std::nullopt;
    return Base::TryParseIntegerIn(digits, 0, 9999, Base::kExactNumber);
}

// An id without a slash is returned whole, and one that ends in a slash gives an empty name, which
// matches no icon. The result points into the caller's text and must not outlive it.
std::string_view LastSegment(std::string_view id) {
    const auto slash = id.find_last_of('/');
    return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

}  // namespace

// Whole names are compared first, then prefixes; rfind with position 0 tests only the start of the
// name. Case counts: "icon_option" is matched as a whole name, while the reward prefixes begin
// with a capital.
std::optional<IconArt> IconArtForImageId(std::string_view id) {
    std::string_view name = LastSegment(id);
    if (name == "icon_emoticon") return IconArt{IconKind::Emoticon};
    if (name == "icon_option") return IconArt{IconKind::Option};
    if (name == "UIRoundFlag") return IconArt{IconKind::RoundFlag};
    if (name == "Roulette_Wheel") return IconArt{IconKind::Disc};
    if (name.rfind("Icon_C", 0) == 0) {
        const std::string_view rest = name.substr(6);
        // For "Icon_C001_C3" the rest is "001_C3" and the cut is at 3, which gives character 1 and
        // costume 3. If either part is not a number, there is no icon.
        const std::size_t cut = rest.find("_C");
        if (cut == std::string_view::npos) return std::nullopt;
        const auto character = NumberOf(rest.substr(0, cut));
        const auto costume = NumberOf(rest.substr(cut + 2));
        if (!character || !costume) return std::nullopt;
        return IconArt{IconKind::PlayerFace, *character, false, *costume};
    }
    if (name.rfind("BST_", 0) == 0) {
        const auto n = NumberOf(name.substr(4));
        if (!n) return std::nullopt;
        return IconArt{IconKind::Booster, *n};
    }
    if (name.rfind("Icon_Gold", 0) == 0) return IconArt{IconKind::Gold};
    if (name.rfind("Icon_Energy", 0) == 0) return IconArt{IconKind::Energy};
    if (name.rfind("Emblem_", 0) == 0) {
        static constexpr std::string_view kMetals[] = {"Bronze", "Silver", "Gold", "Platinum", "Legend"};
        const std::string_view metal = name.substr(7);
        // Index plus one, as 0 is kept for a metal not listed. The order here has to match the
        // colours in Shield.
        for (std::size_t i = 0; i < std::size(kMetals); ++i)
            if (metal == kMetals[i]) return IconArt{IconKind::Emblem, static_cast<int>(i) + 1};
        return IconArt{IconKind::Emblem, 0};
    }
    if (name.rfind("SK", 0) == 0) {
        name.remove_prefix(2);
        IconArt art{IconKind::Skill};
        constexpr std::string_view kSpent = "_dis", kOpponent = "_2";
        // "_dis" is taken off before "_2", so "SK001_2_dis" becomes "001" and is spent. In the
        // other order, "SK001_dis_2", the text left over is not a number and no icon is found.
        // Only the view is shortened; the caller's id stays as it is.
        if (name.size() > kSpent.size() && name.substr(name.size() - kSpent.size()) == kSpent) {
            art.spent = true;
            name.remove_suffix(kSpent.size());
        }
        if (name.size() > kOpponent.size() && name.substr(name.size() - kOpponent.size()) == kOpponent) name.remove_suffix(kOpponent.size());
        const auto n = NumberOf(name);
        if (!n) return std::nullopt;
        art.number = *n;
        return art;
    }
    return std::nullopt;
}

Pixels RasterizeIconArt(IconArt art, int size) {
    // Sizes below 4, zero and negative ones included, are raised to 4.
    ShapeCanvas cv(std::max(size, 4));
    switch (art.kind) {
        case IconKind::Skill: SkillIcon(cv, art.number); break;
        case IconKind::Booster: BoosterMark(cv, art.number); break;
        case IconKind::Emoticon: Face(cv); break;
        case IconKind::Option: Gear(cv); break;
        case IconKind::RoundFlag: Flag(cv); break;
        case IconKind::PlayerFace: PlayerFace(cv, art.number, art.variant); break;
        case IconKind::Gold: Coin(cv); break;
        case IconKind::Energy: Bolt(cv); break;
        case IconKind::Emblem: Shield(cv, art.number); break;
        case IconKind::Disc: Disc(cv); break;
    }
    Pixels px = cv.Take();
    if (!art.spent) return px;
    // A used skill: its icon in grey, half seen.
    px = Platform::Sdl::Greyscale(px);
    // Every fourth byte from index 3 is a pixel's alpha. A full 255 becomes 140.
    for (std::size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = static_cast<std::uint8_t>(px.rgba[i] * 0.55f);
    return px;
}

Platform::Sdl::Painter IconPainter() {
    Platform::Sdl::Painter painter;
    // The picture's name is the id's last segment, which names the icon again when it is painted.
    painter.pictureFor = [](std::string_view imageId, int) -> std::string {
        // The name leaves out the size, so it is the same for an id at every size; paint receives
        // the size separately.
        return IconArtForImageId(imageId) ? std::string(LastSegment(imageId)) : std::string();
    };
    painter.paint = [](const std::string& name, int size) {
        // Parsing works again on the bare name because LastSegment returns a text without a slash
        // unchanged.
        const std::optional<IconArt> art = IconArtForImageId(name);
        return art ? RasterizeIconArt(*art, size) : Pixels{};
    };
    return painter;
}

void AddIconLooks(Platform::Sdl::SdlBackend& window) { window.AddPainter(IconPainter()); }

}  // namespace Brindle::Client
